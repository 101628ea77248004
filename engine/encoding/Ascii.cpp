#include "engine/encoding/Ascii.h"

#include <cstdint>

#include "engine/encoding/Utf8.h"

namespace engine {

bool Ascii::IsAscii(std::string_view text) {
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
        size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (n > 1 && i + n <= text.size() && Utf8::IsValid(text.substr(i, n))) i += n;
        else ++i;
        out += '?';
    }
    return out;
}

}  // namespace engine
