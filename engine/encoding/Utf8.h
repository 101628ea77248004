#pragma once
// UTF-8 checks for text that reaches files, JSON writers or the game.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr std::string_view BOM = "\xEF\xBB\xBF";

    /// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view text);
    static std::string_view WithoutBom(std::string_view text) {
        return text.substr(0, BOM.size()) == BOM ? text.substr(BOM.size()) : text;
    }
    /// Bytes of the well-formed sequence that starts at text[at], or 0 when none does.
    static size_t SequenceLength(std::string_view text, size_t at);
    /// Number of code points; counts each invalid byte as one.
    static size_t Length(std::string_view text);
};

}  // namespace engine
