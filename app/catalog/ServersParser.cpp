/*
 * Turns a JSON array of server objects into ServersContent records, in array order. ReadFile and
 * ReadText differ only in where the padded text comes from; both hand it to Read, where two
 * callbacks given to ReadObjectList append a record and then fill it. simdjson errors raised in
 * Read leave it as ContentError.
 */
#include "app/catalog/ServersParser.h"

#include "app/catalog/ContentError.h"
#include "app/catalog/JsonSupport.h"
#include "app/catalog/ObjectListReader.h"

namespace app {

namespace {

namespace od = simdjson::ondemand;

std::vector<ServersContent> Read(const simdjson::padded_string& text, const std::string& fileName) {
    try {
        od::parser parser;
        od::document doc;
        json::OpenDocument(parser, text, doc, od::json_type::array, fileName);
        std::vector<ServersContent> servers;
        json::ReadObjectList(
            doc.get_value(), fileName, "", [&](size_t) { servers.emplace_back(); },
            [&](size_t, std::string_view key, std::optional<std::string> text) {
                // The start callback has appended this element's record before its members arrive,
                // so back() is the right one. Unknown keys are ignored.
                ServersContent& s = servers.back();
                if (key == "u82qygu47g") s.IPAddress = std::move(text);
                else if (key == "cxn") s.Port = std::move(text);
                else if (key == "hbqf7p") s.Name = std::move(text);
                else if (key == "q0w0ee5nw") s.LebuiIcon = std::move(text);
                else if (key == "s1-w") s.Description = std::move(text);
            });
        // simdjson reads on demand, so text after the closing bracket can only be looked for once
        // the array has been walked.
        if (json::HasTrailingText(doc)) throw ContentError(fileName, "", "not valid JSON (text after the root array)");
        return servers;
    } catch (const simdjson::simdjson_error& e) {
        throw ContentError(fileName, "", json::Describe(e.error()));
    }
}

}  // namespace

std::vector<ServersContent> ServersParser::ReadFile(const std::filesystem::path& file) {
    std::string fileName = file.filename().string();
    return Read(json::Load(file, fileName), fileName);
}

std::vector<ServersContent> ServersParser::ReadText(std::string_view text, const std::string& fileName) {
    return Read(simdjson::padded_string(text), fileName);
}

}  // namespace app
