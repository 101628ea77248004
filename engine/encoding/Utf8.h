#pragma once
// UTF-8 checks for text that reaches files, JSON writers or the game, and the one decoder
// and encoder of code points (ICU's macros).
#include <cstdint>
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
    /// The code point at text[at], moving `at` past it; -1 for an ill-formed sequence, with
    /// `at` past its longest ill-formed start (one byte at least). ICU's rules.
    static int32_t Next(std::string_view text, size_t& at);
    /// Appends the UTF-8 bytes of a code point (a scalar value: no surrogate).
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
