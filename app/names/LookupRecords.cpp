/*
 * Turns the account services' JSON answers into small records, checking each member's type before
 * use. The three public readers share Parse and StringMember, which throw with the name of the
 * offending answer. An absence that is a normal answer, such as no player or no cape, comes back
 * as an empty optional instead of an exception.
 */
#include "app/names/LookupRecords.h"

#include "engine/encoding/Base64.h"
#include "engine/io/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace app::lookup {

using nlohmann::json;

namespace {

json Parse(const std::string& text, const char* what) {
    // Nesting is measured on the raw text first, so a document that is too deep never reaches the
    // parser.
    if (auto at = engine::FindTooDeepNesting(text)) throw std::runtime_error(std::string(what) + " is " + engine::TooDeepReason(*at));
    // With exceptions turned off, bad JSON yields a discarded value, which becomes a runtime_error
    // carrying the answer's name.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error(std::string(what) + " is not JSON");
    return document;
}

std::string StringMember(const json& object, const char* key, const char* what) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        throw std::runtime_error(std::string(what) + " has no string \"" + key + "\"");
    return found->get<std::string>();
}

std::optional<std::string> Url(const json& textures, const char* key) {
    const auto entry = textures.find(key);
    // A missing or null entry means there is no such picture; an entry that is present but
    // malformed throws.
    if (entry == textures.end() || entry->is_null()) return std::nullopt;
    if (!entry->is_object()) throw std::runtime_error(std::string("textures ") + key + " is not an object");
    return StringMember(*entry, "url", key);
}

bool SlimModel(const json& textures) {
    // Only a well-formed {"metadata":{"model":"slim"}} counts; anything else is the classic model.
    const auto skin = textures.find("SKIN");
    if (skin == textures.end() || !skin->is_object()) return false;
    const auto metadata = skin->find("metadata");
    // The default is a json null, not a string, so a "model" of another type merely compares
    // unequal; a string default would make value() throw on it.
    return metadata != skin->end() && metadata->is_object() && metadata->value("model", json()) == "slim";
}

}  // namespace

std::optional<ProfileHit> ReadProfile(const std::string& body) {
    // Must come before Parse, which would reject a blank body as not being JSON.
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    const json document = Parse(body, "profile lookup answer");
    if (!document.is_object()) throw std::runtime_error("profile lookup answer is not an object");
    ProfileHit hit{StringMember(document, "id", "profile lookup answer"), {}};
    const auto name = document.find("name");
    // The name is optional: when it is absent or not a string, the hit stands with an empty name.
    // A missing id throws.
    if (name != document.end() && name->is_string()) hit.Name = name->get<std::string>();
    return hit;
}


std::vector<std::string> ReadNameHistory(const std::string& body) {
    const json document = Parse(body, "name history");
    if (!document.is_array()) throw std::runtime_error("name history is not an array");
    std::vector<std::string> names;
    // One bad element fails the whole history, while an empty array gives an empty list.
    for (const json& entry : document) {
        if (!entry.is_object()) throw std::runtime_error("name history entry is not an object");
        names.push_back(StringMember(entry, "name", "name history entry"));
    }
    return names;
}

std::optional<PictureAddresses> ReadPictureAddresses(const std::string& body) {
    const json profile = Parse(body, "full profile");
    if (!profile.is_object()) throw std::runtime_error("full profile is not an object");
    const auto properties = profile.find("properties");
    if (properties == profile.end() || !properties->is_array()) return std::nullopt;
    for (const json& property : *properties) {
        if (!property.is_object() || property.value("name", json()) != "textures") continue;
        // The value is itself a JSON document in Base64, so it is decoded and then goes through
        // the same nesting and syntax checks as the outer answer.
        const std::optional<std::string> decoded = engine::Base64::DecodeToString(StringMember(property, "value", "textures property"));
        if (!decoded) throw std::runtime_error("textures property is not Base64");
        const json document = Parse(*decoded, "textures property");
        if (!document.is_object()) throw std::runtime_error("textures property is not an object");
        const auto textures = document.find("textures");
        if (textures == document.end() || !textures->is_object()) return std::nullopt;
        // The first "textures" property decides. A record with neither SKIN nor CAPE still returns
        // a value, with both addresses empty, unlike the nullopt for a missing record.
        return PictureAddresses{Url(*textures, "SKIN"), Url(*textures, "CAPE"), SlimModel(*textures)};
    }
    return std::nullopt;
}

}  // namespace app::lookup
