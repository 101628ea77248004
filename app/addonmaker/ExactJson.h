#pragma once
// A JSON document that keeps the text of each number as the file wrote it. The library
// reads "0.000005" as a double and would write it back as "5e-06", "-0" as "0": an
// entity file saved by the app changes no number that nobody set.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace app {

class ExactJson {
public:
    using Json = nlohmann::ordered_json;

    /// Throws nlohmann::json::parse_error for text that is not JSON or nests deeper than
    /// engine::MAX_JSON_NESTING, nlohmann::json::out_of_range for a number past a double.
    static ExactJson Parse(std::string_view text);

    Json& Root() { return _root; }
    const Json& Root() const { return _root; }

    /// The text of the number at `pointer` (a JSON pointer such as "/a/0"): as the file
    /// wrote it while the value there is still that number, else as the library writes it.
    std::string NumberText(const Json& number, const std::string& pointer) const;
    /// The value at `pointer` written out: indent < 0 is compact, else that many spaces a
    /// level, as the library lays it out; numbers as NumberText.
    std::string Dump(const Json& value, const std::string& pointer, int indent) const;
    std::string Dump(int indent) const { return Dump(_root, "", indent); }

    /// "/" + the key with "~" and "/" escaped.
    static std::string PointerStep(std::string_view key);

private:
    void Write(std::string& out, const Json& value, std::string& pointer, int indent, int level) const;

    Json _root;
    /// Only the numbers whose text the library would write otherwise.
    std::unordered_map<std::string, std::string> _numberTexts;
};

}  // namespace app
