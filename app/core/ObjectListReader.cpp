/*
 * Walks a JSON array of objects and hands each one on as it is read: start once, then sink for
 * each member. Nothing is buffered, so an error in a later element throws after earlier ones have
 * been delivered.
 */
#include "app/core/ObjectListReader.h"

#include "app/core/ContentError.h"
#include "app/core/JsonSupport.h"

namespace app::json {

namespace od = simdjson::ondemand;

void ReadObjectList(od::value list, const std::string& fileName, const std::string& member, const ElementStart& start,
                    const MemberSink& sink) {
    od::json_type type = list.type();
    if (type == od::json_type::null) throw ContentError(fileName, member, "the list is null");
    if (type != od::json_type::array) throw ContentError(fileName, member, "the list is not an array");
    size_t index = 0;
    for (auto element : list.get_array()) {
        // The element's place for error messages: "list/2" for the third element under member
        // "list", plain "2" when member is empty.
        std::string at = member.empty() ? std::to_string(index) : member + "/" + std::to_string(index);
        od::value entry = element.value();
        if (od::json_type(entry.type()) != od::json_type::object)
            throw ContentError(fileName, at, "the entry is not a JSON object");
        start(index);
        for (auto field : entry.get_object()) {
            std::string_view key = field.unescaped_key();
            sink(index, key, OptionalText(field.value(), fileName, at + "/" + std::string(key)));
        }
        ++index;
    }
}

}  // namespace app::json
