/*
 * Turns the saved-skin list into JSON text and back. Writing relies on ordered_json, which keeps
 * keys in the order they are assigned. Reading is strict about types but lenient about absence: a
 * missing or null member keeps its default, while a wrong type anywhere rejects the whole list
 * with std::runtime_error.
 */
#include "app/yourskins/DataYourSkins.h"

#include "engine/io/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Absent and null both read as an empty string, so the caller cannot tell them from a stored "".
std::string StringMember(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return "";
    if (!it->is_string()) throw std::runtime_error(std::string("member '") + key + "' is not text");
    return it->get<std::string>();
}

}  // namespace

std::string JsonContentYourSkins::ToJson() const {
    Json records = Json::array();
    for (const DataYourSkins& r : dataYourSkins) {
        Json record = Json::object();
        // The order of these four assignments is the order of the keys in the file.
        record["name"] = r.name;
        record["urlPathIcon"] = r.urlPathIcon;
        record["localPathSource"] = r.localPathSource;
        record["idPrefab"] = r.idPrefab;
        records.push_back(std::move(record));
    }
    Json root = Json::object();
    root["dataYourSkins"] = std::move(records);
    return root.dump();
}

JsonContentYourSkins JsonContentYourSkins::FromJson(const std::string& text) {
    // Checked before the parse, so text nested too deeply is refused without building a document
    // from it.
    if (auto at = engine::FindTooDeepNesting(text)) throw std::runtime_error("the list file is " + engine::TooDeepReason(*at));
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library's message quotes the text; the byte offset is enough to find it.
        throw std::runtime_error("the list file is not JSON (at byte " + std::to_string(e.byte) + ")");
    }
    if (!root.is_object()) throw std::runtime_error("the list file's root is not an object");
    JsonContentYourSkins content;
    auto list = root.find("dataYourSkins");
    if (list == root.end() || list->is_null()) return content;
    if (!list->is_array()) throw std::runtime_error("'dataYourSkins' is not an array");
    for (const Json& record : *list) {
        if (!record.is_object()) throw std::runtime_error("a saved skin record is not an object");
        DataYourSkins r;
        r.name = StringMember(record, "name");
        r.urlPathIcon = StringMember(record, "urlPathIcon");
        r.localPathSource = StringMember(record, "localPathSource");
        auto id = record.find("idPrefab");
        if (id != record.end() && !id->is_null()) {
            // A whole number written as 2.0 parses as a float and is refused; 2 is accepted.
            if (!id->is_number_integer()) throw std::runtime_error("member 'idPrefab' is not an integer");
            r.idPrefab = id->get<int>();
        }
        content.dataYourSkins.push_back(std::move(r));
    }
    return content;
}

}  // namespace app
