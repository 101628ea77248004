/*
 * Decides from the dimensions alone whether a picture can be a skin, and reads those dimensions
 * from a PNG's first 24 bytes so that nothing has to be decoded first.
 */
#include "app/yourskins/SkinSize.h"

#include <array>
#include <cstring>

namespace app::SkinSize {

// Accepts 64 x 64, 64 x 32 or 512 x 256, but not 192 x 192, since scales only double.
bool IsSkinSize(int width, int height) {
    for (int scale = 1; scale <= MAX_SCALE; scale *= 2)
        if (width == BASE_WIDTH * scale) return height == width || height == width / 2;
    return false;
}

std::optional<Size> PngSize(const std::vector<uint8_t>& bytes) {
    static constexpr std::array<uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length (4), type (4), width (4), height (4).
    if (bytes.size() < 24 || std::memcmp(bytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) return std::nullopt;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    // PNG stores numbers high byte first: 00 00 00 40 is 64.
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    // PNG allows no zero side and none above 2^31 - 1, which also fits an int.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return Size{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace app::SkinSize
