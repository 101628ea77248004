/*
 * Creates, reads and prints UUIDs held as 16 bytes. NewV4 fills them with random bits, then
 * overwrites the version and variant bits. Parse and ToString use the same byte order, so printed
 * text reads back to an equal value, while upper-case input comes out in lower case.
 */
#include "engine/encoding/Uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

// getrandom can deliver fewer bytes than asked or be interrupted by a signal, so the loop advances
// by what arrived and retries on EINTR.
void FillRandom(uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::getrandom(data, size, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

Uuid Uuid::NewV4() {
    std::array<uint8_t, 16> bytes;
    FillRandom(bytes.data(), bytes.size());
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    size_t nibble = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        // Even nibbles fill the high half, odd ones the low half: "4f" gives 0x40, then 0x4F.
        // Length 36 less four dashes leaves 32 digits, so nibble / 2 stays within 0..15.
        bytes[nibble / 2] = uint8_t(bytes[nibble / 2] | (nibble % 2 == 0 ? v << 4 : v));
        ++nibble;
    }
    return Uuid(bytes);
}

std::string Uuid::ToString() const {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < _bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += DIGITS[_bytes[i] >> 4];
        out += DIGITS[_bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace engine
