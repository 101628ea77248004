/*
 * Turns simdjson values into plain texts and reports unusable files as ContentError. Load yields
 * the padded text, OpenDocument checks its nesting before parsing and its root kind afterwards,
 * and OptionalText then takes single members by way of AnyTextOf and TextOf. Malformed JSON met on
 * the way leaves as simdjson_error, which Describe can put into words. On-demand values point into
 * the padded text and the parser, so both must outlive the document.
 */
#include "app/catalog/JsonSupport.h"

#include "app/catalog/ContentError.h"
#include "engine/io/JsonNesting.h"

#include <charconv>
#include <system_error>

namespace app::json {

simdjson::padded_string Load(const std::filesystem::path& file, const std::string& fileName) {
    simdjson::padded_string text;
    auto error = simdjson::padded_string::load(file.string()).get(text);
    if (error) throw ContentError(fileName, "", "cannot read the file (" + std::string(simdjson::error_message(error)) + ")");
    return text;
}

namespace {

void AssignDouble(double d, std::string& out) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    // to_chars without a format writes the shortest digits that read back to the same double, so
    // 1.50 becomes "1.5". Should it fail, the range is empty and so is the text.
    out.assign(buffer, ec == std::errc() ? end : buffer);
}

// A raw token from simdjson runs up to the next token, blanks included. Left on, they would defeat
// the closing-quote and digits-only tests in TextOf.
std::string_view TrimRight(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

}  // namespace

bool TextOf(simdjson::ondemand::value value, std::string& out) {
    using simdjson::ondemand::json_type;
    json_type type = value.type();
    if (type == json_type::string) {
        // Most catalog texts have no escapes: copy them straight from the input.
        std::string_view token = TrimRight(value.raw_json_token());
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        // Text with a backslash goes through get_string, which resolves the escapes.
        if (token.size() >= 2 && token.back() == '"' && token.find('\\') == std::string_view::npos) {
            out.assign(token.data() + 1, token.size() - 2);
            return true;
        }
        std::string_view unescaped = value.get_string();
        out.assign(unescaped);
        return true;
    }
    if (type == json_type::number) {
        std::string_view token = TrimRight(value.raw_json_token());
        std::string_view digits = token.substr(!token.empty() && token[0] == '-' ? 1 : 0);
        // A fraction or exponent contains a character that is not a digit, so 5 counts as an
        // integer while 5.0 and 5e0 take the double path below.
        bool integer = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (integer) {
            int64_t i;
            uint64_t u;
            // Signed is tried first, then unsigned for values above the int64 maximum, such as
            // 18446744073709551615. When both fail, either the number is too wide or its form is
            // bad: 007 is refused for its leading zero, while a 25-digit number keeps its own
            // digits.
            if (!value.get_int64().get(i)) out = std::to_string(i);
            else if (!value.get_uint64().get(u)) out = std::to_string(u);
            else if (digits.size() > 1 && digits[0] == '0') throw simdjson::simdjson_error(simdjson::NUMBER_ERROR);
            else out.assign(token);  // wider than 64 bits: its digits are its decimal text
            return true;
        }
        AssignDouble(double(value.get_double()), out);
        return true;
    }
    return false;
}

void AnyTextOf(simdjson::ondemand::value value, std::string& out) {
    using simdjson::ondemand::json_type;
    switch (json_type(value.type())) {
        case json_type::boolean: out = bool(value.get_bool()) ? "true" : "false"; return;
        case json_type::object: {
            simdjson::ondemand::object object = value.get_object();
            out = Compact(std::string_view(object.raw_json()));
            return;
        }
        case json_type::array: {
            simdjson::ondemand::array array = value.get_array();
            out = Compact(std::string_view(array.raw_json()));
            return;
        }
        case json_type::null:
            // The type is judged from the first character alone, so a misspelt word such as nulx
            // also arrives here. is_null looks at the whole word, which keeps such a word from
            // passing as an empty text.
            if (!value.is_null()) throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
            out.clear();
            return;
        default: TextOf(value, out); return;
    }
}

std::string Compact(std::string_view json) {
    // Minifying only removes bytes, so a buffer of the input's size is enough and is cut to the
    // real length afterwards. If minify reports an error, the input comes back unchanged.
    std::string out(json.size(), '\0');
    size_t length = 0;
    if (simdjson::minify(json.data(), json.size(), out.data(), length)) return std::string(json);
    out.resize(length);
    return out;
}

std::string MemberPath::Join() const {
    std::string joined;
    for (auto name : _names) {
        if (!joined.empty()) joined += '/';
        joined += name;
    }
    return joined;
}

// With "items" and "2" pushed, a last name of "title" gives "items/2/title"; with nothing pushed
// it gives just "title", without a leading slash.
std::string MemberPath::Join(std::string_view last) const {
    std::string joined = Join();
    if (!joined.empty()) joined += '/';
    joined += last;
    return joined;
}

void CheckNesting(std::string_view text, const std::string& fileName) {
    if (auto at = engine::FindTooDeepNesting(text)) throw ContentError(fileName, "", engine::TooDeepReason(*at));
}

std::string Describe(simdjson::error_code error) {
    return "not valid JSON (" + std::string(simdjson::error_message(error)) + ")";
}

}  // namespace app::json

namespace app::json {

std::optional<std::string> OptionalText(simdjson::ondemand::value value, const std::string& fileName,
                                        const std::string& member) {
    // Null is settled here because AnyTextOf would turn it into an empty text, and callers could
    // no longer tell null from "".
    if (simdjson::ondemand::json_type(value.type()) == simdjson::ondemand::json_type::null) {
        if (!value.is_null()) throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
        return std::nullopt;
    }
    std::string text;
    AnyTextOf(value, text);
    // The limit applies to the finished text, after unescaping or compacting: 65536 bytes pass,
    // 65537 do not. By then the value has been consumed, so a caller that catches this error can
    // go on to the next member.
    if (text.size() > MAX_TEXT_BYTES)
        throw ContentError(fileName, member, "the text is longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    return text;
}

void OpenDocument(simdjson::ondemand::parser& parser, const simdjson::padded_string& text, simdjson::ondemand::document& doc,
                  simdjson::ondemand::json_type wanted, const std::string& fileName) {
    // Depth is checked on the raw text, before the parser sees it, so text nested too deeply is
    // reported as that and not as a syntax error.
    CheckNesting(text, fileName);
    if (auto error = parser.iterate(text).get(doc)) {
        if (error == simdjson::EMPTY)
            throw ContentError(fileName, "", wanted == simdjson::ondemand::json_type::object ? "the file is empty: no JSON object"
                                                                                              : "the file is empty: no JSON array");
        throw simdjson::simdjson_error(error);
    }
    CheckRoot(doc, wanted, fileName);
}

void CheckRoot(simdjson::ondemand::document& doc, simdjson::ondemand::json_type wanted, const std::string& fileName) {
    using simdjson::ondemand::json_type;
    json_type type = doc.type();
    if (type == json_type::null) throw ContentError(fileName, "", "the document is null");
    if (type != wanted)
        throw ContentError(fileName, "", wanted == json_type::object ? "the root is not a JSON object" : "the root is not a JSON array");
}

}  // namespace app::json

namespace app::json {

bool HasTrailingText(simdjson::ondemand::document& doc) {
    const char* location = nullptr;
    // current_location fails once no token is left, so success means something follows the root.
    // Call it only after the root was read to its end; earlier, the root's own remaining tokens
    // would count as trailing text.
    return doc.current_location().get(location) == simdjson::SUCCESS;
}

}  // namespace app::json
