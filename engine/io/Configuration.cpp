/*
 * Reads a JSON object into one flat map and lets environment variables override it. Load joins
 * nested names with dots, so {"a": {"b": 5}} is stored as "a.b", and keeps each value as text
 * beside its JSON kind. Lookups go through FindEntry, which asks the environment first and then
 * the map. In the typed getters a missing key gives the fallback, while a value of the wrong kind
 * throws.
 */
#include "engine/io/Configuration.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/JsonErrorPlace.h"
#include "engine/io/JsonNesting.h"
#include "engine/io/XdgDirs.h"

namespace engine {
namespace {

// Marked noreturn so that the getters can end in this call without returning a value.
[[noreturn]] void WrongType(const std::string& key, const char* wanted) {
    throw ConfigurationError("Configuration key '" + key + "' must be " + wanted);
}

}  // namespace

// A null adds no entry, so its key counts as missing and the fallback applies. If two paths give
// the same key, the one visited last wins: in {"a": {"b": 1}, "a.b": 2} that is 2.
void Configuration::Flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, Entry>& out) {
    if (node.is_object()) {
        for (auto& [k, v] : node.items()) Flatten(v, prefix.empty() ? k : prefix + "." + k, out);
    } else if (node.is_string()) {
        out[prefix] = {node.get<std::string>(), Kind::Text};
    } else if (node.is_number()) {
        out[prefix] = {node.dump(), Kind::Number};
    } else if (node.is_boolean()) {
        out[prefix] = {node.dump(), Kind::Bool};
    } else if (!node.is_null()) {
        // Arrays end up here as JSON text: Find returns it, but the typed getters refuse it.
        out[prefix] = {node.dump(), Kind::Other};
    }
}

Configuration Configuration::Load(const std::filesystem::path& file, bool mustExist) {
    Configuration config;
    config._source = file;
    const std::string name = "Configuration file '" + file.string() + "'";
    // With an error_code, a failed lookup does not throw a filesystem_error.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        if (!mustExist) return config;
        throw ConfigurationError(name + " does not exist");
    }
    if (!std::filesystem::is_regular_file(status)) throw ConfigurationError(name + " is not a file");
    std::string text;
    try {
        text = Files::ReadAllText(file);
    } catch (const IoError&) {
        throw ConfigurationError(name + " cannot be read");
    }
    // Flattening walks the document level by level.
    if (auto at = FindTooDeepNesting(text)) throw ConfigurationError(name + " is not valid JSON (" + TooDeepReason(*at) + ")");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ConfigurationError(name + " is not valid JSON (" + JsonErrorPlace(text, e) + ")");
    }
    if (!doc.is_object()) throw ConfigurationError(name + " must hold a JSON object");
    Flatten(doc, "", config._values);
    return config;
}

std::filesystem::path Configuration::DefaultFile() {
    return XdgDirs::ConfigHome() / "blockshelf" / "config.json";
}

std::string Configuration::EnvironmentName(const std::string& key) {
    std::string name = "BLOCKSHELF_";
    // "window.width" becomes BLOCKSHELF_WINDOW_WIDTH. The cast is needed because toupper is
    // undefined for negative char values.
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<Configuration::Entry> Configuration::FindEntry(const std::string& key) const {
    // The environment has no JSON types, so its values count as text; the number and bool getters
    // accept text for this reason. A variable set to nothing still counts as found and hides the
    // file's value.
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) return Entry{env, Kind::Text};
    auto it = _values.find(key);
    if (it != _values.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> Configuration::Find(const std::string& key) const {
    if (auto e = FindEntry(key)) return e->Value;
    return std::nullopt;
}

bool Configuration::Has(const std::string& key) const { return FindEntry(key).has_value(); }

std::string Configuration::GetString(const std::string& key, const std::string& fallback) const {
    auto e = FindEntry(key);
    if (!e) return fallback;
    // A JSON number is refused here, though the same digits from the environment pass.
    if (e->Type != Kind::Text) WrongType(key, "a text");
    return e->Value;
}

int64_t Configuration::GetInt(const std::string& key, int64_t fallback) const {
    auto e = FindEntry(key);
    if (!e) return fallback;
    if (e->Type == Kind::Text || e->Type == Kind::Number) {
        try {
            size_t used = 0;
            int64_t n = std::stoll(e->Value, &used);
            // stoll stops at the first character it cannot use, so the whole text must be
            // consumed: "12px" uses 2 of 4 characters and is refused, as is "1.5". A number too
            // large for int64_t throws and ends in WrongType too.
            if (used == e->Value.size() && !e->Value.empty()) return n;
        } catch (const std::exception&) {
        }
    }
    WrongType(key, "a whole number");
}

double Configuration::GetDouble(const std::string& key, double fallback) const {
    auto e = FindEntry(key);
    if (!e) return fallback;
    if (e->Type == Kind::Text || e->Type == Kind::Number) {
        try {
            size_t used = 0;
            double d = std::stod(e->Value, &used);
            // stod also accepts "inf" and "nan"; isfinite keeps them out.
            if (used == e->Value.size() && std::isfinite(d)) return d;
        } catch (const std::exception&) {
        }
    }
    WrongType(key, "a number");
}

bool Configuration::GetBool(const std::string& key, bool fallback) const {
    auto e = FindEntry(key);
    if (!e) return fallback;
    // The spelling must match exactly, so "True" is refused. The text "1" passes, but a JSON
    // number 1 does not, as its kind is Number.
    if (e->Type == Kind::Text || e->Type == Kind::Bool) {
        if (e->Value == "true" || e->Value == "1") return true;
        if (e->Value == "false" || e->Value == "0") return false;
    }
    WrongType(key, "true or false");
}

}  // namespace engine
