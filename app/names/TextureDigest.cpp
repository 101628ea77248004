#include "app/names/TextureDigest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <vector>

#include "engine/gfx/Texture.h"

namespace app {

std::string PixelsSha256(const unsigned char* pixels, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(pixels, size, digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

std::string TextureSha256(const engine::Texture& texture) {
    const std::vector<uint8_t>& bottomFirst = texture.DrawingPixels();
    const size_t row = static_cast<size_t>(texture.Width()) * 4;
    std::vector<uint8_t> topFirst(bottomFirst.size());
    for (int y = 0; y < texture.Height(); ++y)
        std::copy_n(bottomFirst.begin() + static_cast<ptrdiff_t>(y * row), row,
                    topFirst.begin() + static_cast<ptrdiff_t>((texture.Height() - 1 - y) * row));
    return PixelsSha256(topFirst.data(), topFirst.size());
}

}  // namespace app
