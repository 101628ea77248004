/*
 * Wraps ICU's UTF-8 macros; validation, sequence length and counting all rest on Next, so they
 * agree on what is well formed.
 */
#include "engine/encoding/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <limits>

namespace engine {

int32_t Utf8::Next(std::string_view text, size_t& at) {
    // ICU counts in int32_t; a longer text is read in the window after `at`.
    const size_t window = std::min<size_t>(text.size() - at, std::numeric_limits<int32_t>::max());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data() + at);
    int32_t i = 0;
    UChar32 c = 0;
    // Reads a byte before it checks the length, so `at` must be below text.size().
    U8_NEXT(s, i, static_cast<int32_t>(window), c);
    at += static_cast<size_t>(i);
    return c;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
    uint8_t bytes[U8_MAX_LENGTH];
    int32_t n = 0;
    // This macro does not check the code point; the caller must pass a valid one.
    U8_APPEND_UNSAFE(bytes, n, static_cast<UChar32>(codePoint));
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

size_t Utf8::SequenceLength(std::string_view text, size_t i) {
    size_t at = i;
    return Next(text, at) < 0 ? 0 : at - i;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (Next(text, i) < 0) return false;
    return true;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        size_t n = SequenceLength(text, i);
        // Steps one byte, not past Next's whole ill-formed start: E2 80 followed by "a" counts as
        // three.
        i += n == 0 ? 1 : n;
    }
    return count;
}

}  // namespace engine
