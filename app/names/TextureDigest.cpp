/*
 * Hashes a texture's pixels after turning their rows over, because the texture holds the bottom
 * row first and the digest is defined over the top row first.
 */
#include "app/names/TextureDigest.h"

#include "engine/encoding/Sha256.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <vector>

namespace app {

std::string PixelsSha256(const unsigned char* pixels, size_t size) { return engine::Sha256Hex(pixels, size); }

std::string TextureSha256(const engine::Texture& texture) {
    const std::vector<uint8_t>& bottomFirst = texture.DrawingPixels();
    const size_t row = static_cast<size_t>(texture.Width()) * 4;
    std::vector<uint8_t> topFirst(bottomFirst.size());
    // With a height of 4, source row 0 lands in row 3 and row 3 in row 0. A row is the width times
    // 4 bytes.
    for (int y = 0; y < texture.Height(); ++y)
        std::copy_n(bottomFirst.begin() + static_cast<ptrdiff_t>(y * row), row,
                    topFirst.begin() + static_cast<ptrdiff_t>((texture.Height() - 1 - y) * row));
    return PixelsSha256(topFirst.data(), topFirst.size());
}

}  // namespace app
