/*
 * Tests and converts text byte by byte, independent of the locale; only the conversion from UTF-8
 * asks Utf8 how many bytes a code point takes.
 */
#include "engine/encoding/Ascii.h"

#include <cstdint>

#include "engine/encoding/Utf8.h"

namespace engine {

bool Ascii::IsAscii(std::string_view text) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass as below 0x80 without
    // the cast.
    for (char c : text)
        if (static_cast<uint8_t>(c) >= 0x80) return false;
    return true;
}

std::string Ascii::FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        // Skip one whole code point when it is well formed, else one byte.
        const size_t n = Utf8::SequenceLength(text, i);
        // The bytes C3 A9 give one "?" and a step of two; a lone C3 gives one "?" and a step of
        // one.
        i += n == 0 ? 1 : n;
        out += '?';
    }
    return out;
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string Ascii::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

bool Ascii::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace engine
