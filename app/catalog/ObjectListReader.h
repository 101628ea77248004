#pragma once
// Reads a JSON array of flat objects whose members are optional strings: the shape of the
// servers file and of the addon maker's mob list.
#include <simdjson.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app::json {

/// Called per member of each element: (element index, key, text or nullopt for null).
using MemberSink = std::function<void(size_t index, std::string_view key, std::optional<std::string> text)>;
/// Called once per element before its members.
using ElementStart = std::function<void(size_t index)>;

/// Reads `list` (an array value) at member path `member`. An element that is not an
/// object, or has a member too long to take, is left out with a logged error naming it;
/// the callbacks see only the elements kept, with their index in the file. Throws
/// ContentError for a null or non-array list; simdjson_error for malformed JSON.
void ReadObjectList(simdjson::ondemand::value list, const std::string& fileName, const std::string& member,
                    const ElementStart& start, const MemberSink& sink);

}  // namespace app::json
