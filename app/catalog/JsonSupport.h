#pragma once
// simdjson helpers shared by the catalog readers: loading a file, taking a value as
// text, and the member path that error messages name.
#include <simdjson.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::json {

/// The whole file, padded for simdjson. Throws ContentError when it cannot be read.
simdjson::padded_string Load(const std::filesystem::path& file, const std::string& fileName);

/// The longest single text a catalog reader takes; a longer member fails as a bad member.
inline constexpr size_t MAX_TEXT_BYTES = 64 * 1024;

/// Strings as they are, numbers as their decimal text. False (out untouched) for other
/// kinds. Throws simdjson_error on malformed JSON.
bool TextOf(simdjson::ondemand::value value, std::string& out);

/// Any non-null value as text: strings and numbers as TextOf, booleans as "true" or
/// "false", objects and arrays as their compact JSON. Throws simdjson_error on malformed JSON.
void AnyTextOf(simdjson::ondemand::value value, std::string& out);

/// JSON text without the blanks between tokens (strings kept byte for byte).
std::string Compact(std::string_view json);

/// The "/"-joined names of the members being read, for error messages.
class MemberPath {
public:
    void Push(std::string_view name) { _names.push_back(name); }
    void Pop() { _names.pop_back(); }
    std::string Join() const;
    std::string Join(std::string_view last) const;

private:
    std::vector<std::string_view> _names;
};

/// Throws ContentError when the text nests deeper than engine::MAX_JSON_NESTING: the
/// readers walk what they keep level by level, and no catalog file comes near it.
void CheckNesting(std::string_view text, const std::string& fileName);

/// Reason text for a simdjson error: "not valid JSON (...)" for syntax errors.
std::string Describe(simdjson::error_code error);

}  // namespace app::json

namespace app::json {

/// Reads a member that a record holds as an optional string: null -> nullopt, any other
/// value -> its text (AnyTextOf). Throws ContentError for a text over MAX_TEXT_BYTES.
std::optional<std::string> OptionalText(simdjson::ondemand::value value, const std::string& fileName,
                                        const std::string& member);

/// Iterates a document whose root must be `wanted` (object or array); throws ContentError
/// for an empty file, null, or another root kind.
void CheckRoot(simdjson::ondemand::document& doc, simdjson::ondemand::json_type wanted, const std::string& fileName);
/// Starts reading `text` into `doc` and checks that the root is of the wanted kind.
/// Throws ContentError (too deep, empty file, null, other root) or simdjson_error (not JSON).
void OpenDocument(simdjson::ondemand::parser& parser, const simdjson::padded_string& text, simdjson::ondemand::document& doc,
                  simdjson::ondemand::json_type wanted, const std::string& fileName);

/// After the root value was read: whether anything but blanks follows it.
bool HasTrailingText(simdjson::ondemand::document& doc);

}  // namespace app::json
