/*
 * Turns bytes into Base64 text and back, three bytes to four digits of six bits each. Both Encode
 * overloads share EncodeRaw, and DecodeToString wraps Decode, which strips white space first and
 * then works on groups of four.
 */
#include "engine/encoding/Base64.h"

namespace engine {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string EncodeRaw(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    // One byte left fills two digits, the second padded with four zero bits: 0x4D becomes 19 and
    // 16, written "TQ==".
    if (size - i == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += "==";
    } else if (size - i == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    return EncodeRaw(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Base64::Encode(const std::vector<uint8_t>& bytes) { return EncodeRaw(bytes.data(), bytes.size()); }

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    // Counted without white space. Empty text passes and yields an empty vector, not nullopt.
    if (clean.size() % 4 != 0) return std::nullopt;

    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        int pad = 0;
        // Padding is recognised only in the last group; elsewhere "=" reaches Value, which returns
        // -1 and fails the decode.
        if (last && clean[i + 3] == '=') pad = clean[i + 2] == '=' ? 2 : 1;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            int d = k >= 4 - pad ? 0 : Value(clean[i + k]);
            if (d < 0) return std::nullopt;  // includes "=" anywhere but at the end
            v = (v << 6) | uint32_t(d);
        }
        // Padded digits entered as 0, so "TQ==" gives v = 0x4D0000 and only its top byte, 0x4D, is
        // written. Two data digits give one byte, three give two.
        out.push_back(uint8_t(v >> 16));
        if (pad < 2) out.push_back(uint8_t(v >> 8));
        if (pad < 1) out.push_back(uint8_t(v));
    }
    return out;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text) {
    auto bytes = Decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
