/*
 * Walks a JSON array of objects and passes the members of each good entry to the caller as texts.
 * An entry is gathered whole before its first callback, so the sink does not receive part of an
 * entry that turns out bad. A simdjson_error is not caught here: it ends the walk, with earlier
 * entries already delivered.
 */
#include "app/catalog/ObjectListReader.h"

#include "app/catalog/ContentError.h"
#include "app/catalog/JsonSupport.h"
#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace app::json {

namespace od = simdjson::ondemand;

void ReadObjectList(od::value list, const std::string& fileName, const std::string& member, const ElementStart& start,
                    const MemberSink& sink) {
    od::json_type type = list.type();
    if (type == od::json_type::null) throw ContentError(fileName, member, "the list is null");
    if (type != od::json_type::array) throw ContentError(fileName, member, "the list is not an array");
    size_t index = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> members;
    for (auto element : list.get_array()) {
        // Names the entry in messages: entry 2 of "servers" is "servers/2", or just "2" without a
        // member name.
        std::string at = member.empty() ? std::to_string(index) : member + "/" + std::to_string(index);
        od::value entry = element.value();
        // One bad entry costs that entry only; the rest of the list is still read.
        if (od::json_type(entry.type()) != od::json_type::object) {
            engine::Log::Error("{}: {}: the entry is not a JSON object; left out", fileName, at);
            ++index;
            continue;
        }
        members.clear();
        std::string problem;
        for (auto field : entry.get_object()) {
            std::string key(std::string_view(field.unescaped_key()));
            try {
                members.emplace_back(key, OptionalText(field.value(), fileName, at + "/" + key));
            } catch (const ContentError& e) {
                if (problem.empty()) problem = e.what();  // the value was read whole: go on to the next member
            }
        }
        if (!problem.empty()) {
            engine::Log::Error("{}; entry left out", problem);
        } else {
            // The index is the position in the file, with left-out entries counted: if entry 1 is
            // bad, the callbacks see 0 and 2.
            start(index);
            for (auto& [key, text] : members) sink(index, key, std::move(text));
        }
        ++index;
    }
}

}  // namespace app::json
