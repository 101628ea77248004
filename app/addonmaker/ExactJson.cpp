/*
 * Pairs the library's parse with a separate scan of the same text, so that numbers can be written
 * back as they were spelled. A parse first lists the number tokens, then builds the tree from
 * parser callbacks, taking one token per number and storing those that differ from the library's
 * own form under their JSON pointer. Writing walks the tree with the same pointer scheme and looks
 * each number up. Both walks must therefore form pointers alike, which is why they share the key
 * escaping.
 */
#include "app/addonmaker/ExactJson.h"

#include "engine/io/JsonNesting.h"

#include <vector>

namespace app {

using Json = ExactJson::Json;

namespace {

bool IsNumberStart(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool IsNumberChar(char c) { return IsNumberStart(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

/// Every number token of a JSON text, in document order (the order the parser meets them).
std::vector<std::string_view> NumberTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            // Digits inside strings and keys are not numbers. The character after a backslash is
            // skipped, so an escaped quote does not end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
        } else if (IsNumberStart(text[i])) {
            // Valid JSON never has one of these characters right after a number, so the greedy run
            // ends where the number does.
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
    }
    return tokens;
}

/// Builds the document as the library would, noting the number texts it would change.
class Builder {
public:
    // The tokens are views into the text, which must outlive the builder.
    Builder(Json& root, std::unordered_map<std::string, std::string>& texts, std::string_view text)
        : _root(root), _texts(texts), _tokens(NumberTokens(text)) {}

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Number(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Number(Json(value)); }
    // The integer callbacks get no source text, so the token list serves all three kinds and the
    // string here goes unused.
    bool number_float(Json::number_float_t value, const std::string&) { return Number(Json(value)); }
    bool string(std::string& value) { return Scalar(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Scalar(Json(std::move(value))); }
    bool start_object(std::size_t) {
        // The empty container is put in its parent first and then filled in place. The pointer
        // stays valid because only the innermost open container grows.
        _stack.push_back({&Add(Json::object()), {}, 0});
        return true;
    }
    bool key(std::string& key) {
        _stack.back().Key = std::move(key);
        return true;
    }
    bool end_object() { return End(); }
    bool start_array(std::size_t) {
        _stack.push_back({&Add(Json::array()), {}, 0});
        return true;
    }
    bool end_array() { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // Rethrown by concrete type, since throwing the base reference would slice the exception
        // and callers could not catch the library's own types.
        if (auto* parse = dynamic_cast<const Json::parse_error*>(&error)) throw *parse;
        if (auto* range = dynamic_cast<const Json::out_of_range*>(&error)) throw *range;
        throw Json::parse_error::create(101, 0, error.what(), nullptr);
    }

private:
    struct Frame {
        Json* Node;
        std::string Key;  // of the member being read, in an object
        size_t Index;     // of the element being read, in an array
    };

    Json& Add(Json value) {
        // With no container open, the value is the document itself.
        if (_stack.empty()) return _root = std::move(value);
        Frame& frame = _stack.back();
        if (frame.Node->is_array()) {
            frame.Node->push_back(std::move(value));
            return frame.Node->back();
        }
        // A repeated key replaces the earlier value in its place, as the library does.
        Json& slot = (*frame.Node)[frame.Key];
        slot = std::move(value);
        return slot;
    }
    // Moves on to the next array element once a value is complete. In [1.50, [2.50]] the first
    // number is noted at "/0", the index becomes 1, and the second is noted at "/1/0".
    void Done() {
        if (!_stack.empty() && _stack.back().Node->is_array()) ++_stack.back().Index;
    }
    bool Scalar(Json value) {
        Add(std::move(value));
        Done();
        return true;
    }
    // Takes a token for every number, even one not stored, or later numbers would get the wrong
    // text. "1.50" is stored because the library writes 1.5. The pointer is read before Scalar
    // advances the index.
    bool Number(Json value) {
        if (_next < _tokens.size()) {
            const std::string_view token = _tokens[_next++];
            if (token != value.dump()) _texts[Pointer()] = std::string(token);
        }
        return Scalar(std::move(value));
    }
    // The frame is popped first, so that Done counts the finished container as an element of its
    // parent.
    bool End() {
        _stack.pop_back();
        Done();
        return true;
    }
    // Inside {"a": [1, 2.50]} the second number has the frames "a" and index 1, giving "/a/1". A
    // number that is the whole document has the empty pointer.
    std::string Pointer() const {
        std::string pointer;
        for (const Frame& frame : _stack)
            pointer += frame.Node->is_array() ? "/" + std::to_string(frame.Index) : ExactJson::PointerStep(frame.Key);
        return pointer;
    }

    Json& _root;
    std::unordered_map<std::string, std::string>& _texts;
    std::vector<std::string_view> _tokens;
    size_t _next = 0;
    std::vector<Frame> _stack;
};

}  // namespace

ExactJson ExactJson::Parse(std::string_view text) {
    // Write recurses once per level, so this limit also bounds its depth for a parsed document.
    if (auto at = engine::FindTooDeepNesting(text)) throw Json::parse_error::create(101, *at + 1, engine::TooDeepReason(*at), nullptr);
    ExactJson doc;
    Builder builder(doc._root, doc._numberTexts, text);
    Json::sax_parse(text, &builder);
    return doc;
}

// Without the escapes, a key "a/b" would share its pointer with "b" inside "a". The key "a/b~c"
// gives "/a~1b~0c".
std::string ExactJson::PointerStep(std::string_view key) {
    std::string step = "/";
    for (char c : key) {
        if (c == '~') step += "~0";
        else if (c == '/') step += "~1";
        else step += c;
    }
    return step;
}

// Stored texts are not dropped when the tree is edited; they are checked here instead. With "1.50"
// stored, a value changed to 2 gives "2", and one set back to 1.5 gives "1.50" again.
std::string ExactJson::NumberText(const Json& number, const std::string& pointer) const {
    auto it = _numberTexts.find(pointer);
    if (it != _numberTexts.end()) {
        // Only while the value there is still the number the file wrote.
        const Json written = Json::parse(it->second, nullptr, false);
        if (!written.is_discarded() && written == number) return it->second;
    }
    return number.dump();
}

// The pointer must be the value's real place in the document, or the stored number texts are not
// found.
std::string ExactJson::Dump(const Json& value, const std::string& pointer, int indent) const {
    std::string out, at = pointer;
    Write(out, value, at, indent, 0);
    return out;
}

void ExactJson::Write(std::string& out, const Json& value, std::string& pointer, int indent, int level) const {
    auto newline = [&](int depth) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<size_t>(indent * depth), ' ');
    };
    // One pointer string serves the whole recursion: each child appends its step, and cutting back
    // to this length removes it.
    const size_t mark = pointer.size();
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Json(it.key()).dump();
            out += indent < 0 ? ":" : ": ";
            pointer += PointerStep(it.key());
            Write(out, it.value(), pointer, indent, level + 1);
            pointer.resize(mark);
        }
        newline(level);
        out += '}';
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ',';
            newline(level + 1);
            pointer += "/" + std::to_string(i);
            Write(out, value[i], pointer, indent, level + 1);
            pointer.resize(mark);
        }
        newline(level);
        out += ']';
    } else if (value.is_number()) {
        out += NumberText(value, pointer);
    } else {
        out += value.dump();
    }
}

}  // namespace app
