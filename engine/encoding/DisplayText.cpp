/*
 * Rebuilds text for the screen one code point at a time: each is decoded, then replaced, dropped
 * or passed on. Everything kept goes through one lambda that counts it and remembers where an
 * over-long text must be cut.
 */
#include "engine/encoding/DisplayText.h"

#include "engine/encoding/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";     // U+2026

// Does no checking: `length` must come from Utf8::SequenceLength and be nonzero. C3 A9 gives (0x03
// << 6) | 0x29 = 0xE9.
char32_t Decode(std::string_view text, size_t at, size_t length) {
    auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + k])); };
    switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

bool IsHidden(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool bidi = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || bidi;
}

}  // namespace

std::string DisplayText::Clean(std::string_view text, size_t maxLength, bool keepLineBreaks) {
    // Also keeps maxLength - 1 below from wrapping round.
    if (maxLength == 0) return {};
    std::string out;
    out.reserve(text.size() < 4 * maxLength ? text.size() : 4 * maxLength);
    size_t shown = 0;
    size_t cut = 0;  // where the ellipsis goes once the text is over the limit
    auto add = [&](std::string_view piece) {
        // With maxLength 3 and "abcd", the cut is noted at 2 bytes and the fourth character ends
        // the loop, giving "ab…". A text of exactly 3 is kept whole.
        if (shown == maxLength - 1) cut = out.size();
        out += piece;
        ++shown;
    };
    for (size_t i = 0; i < text.size() && shown <= maxLength;) {
        size_t length = Utf8::SequenceLength(text, i);
        if (length == 0) {
            add(REPLACEMENT);
            ++i;
            continue;
        }
        const char32_t c = Decode(text, i, length);
        const std::string_view piece = text.substr(i, length);
        i += length;
        if (c == '\r' || c == '\n') {
            // Consumes the LF of a CR LF pair, so the pair counts as one break.
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
            add(keepLineBreaks ? "\n" : " ");
        } else if (c == '\t') {
            add(" ");
        } else if (!IsHidden(c)) {
            add(piece);
        }
    }
    if (shown > maxLength) {
        out.resize(cut);
        out += ELLIPSIS;
    }
    return out;
}

}  // namespace engine
