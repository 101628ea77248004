/*
 * Reads saved PNG files into textures. Both loaders decode through the same helper, so they agree
 * on what counts as absent (null) and what counts as broken (an exception). The skin is returned
 * as decoded, while an icon goes on through shrinking, fitting to whole 4 x 4 blocks and
 * compression, in that order, because the compressed format stores whole blocks. The caller owns
 * the texture it gets.
 */
#include "app/yourskins/SkinIcons.h"

#include "engine/gfx/Color32.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace app::SkinIcons {
namespace {

using engine::Color32;

// An absent file is an ordinary result, null, while a file that does not decode throws, so callers
// can tell the two apart.
engine::Ref<engine::Texture> DecodePng(const std::string& path) {
    if (path.empty() || !engine::Files::Exists(path)) return {};
    const auto bytes = engine::Files::ReadAllBytes(path);
    // The 1 x 1 size is only a placeholder for the decoder to fill.
    engine::Ref<engine::Texture> texture = engine::Texture::Create(1, 1, engine::TextureFormat::RGBA32);
    std::string error;
    // Another pixel format is refused as well, since the icon steps work on RGBA32 pixels. The
    // texture is destroyed before the throw because no caller would ever receive it.
    if (!engine::Texture::DecodeImage(*texture, bytes, &error) || texture->Format() != engine::TextureFormat::RGBA32) {
        engine::Texture::Destroy(texture);
        throw std::runtime_error("saved skin image is not a PNG: " + error);
    }
    return texture;
}

// Area average: every source pixel lands in exactly one target pixel, so a large
// screen capture shrinks without the aliasing of point sampling.
std::vector<Color32> Shrink(const std::vector<Color32>& src, int w, int h, int tw, int th) {
    // A 32-bit sum has room for about 16.8 million source pixels of value 255 in one target pixel.
    std::vector<uint32_t> sum(static_cast<size_t>(tw) * th * 4, 0), count(static_cast<size_t>(tw) * th, 0);
    for (int y = 0; y < h; ++y) {
        // Integer scaling stays in range: with h 1000 and th 440, row 999 gives 439, the last
        // target row.
        const size_t ty = static_cast<size_t>(y) * th / h;
        for (int x = 0; x < w; ++x) {
            const size_t t = ty * tw + static_cast<size_t>(x) * tw / w;
            const Color32 c = src[static_cast<size_t>(y) * w + x];
            sum[t * 4] += c.r, sum[t * 4 + 1] += c.g, sum[t * 4 + 2] += c.b, sum[t * 4 + 3] += c.a;
            ++count[t];
        }
    }
    std::vector<Color32> out(static_cast<size_t>(tw) * th);
    for (size_t t = 0; t < out.size(); ++t) {
        // Keeps the division valid for a target pixel that received no source pixel.
        const uint32_t n = std::max<uint32_t>(count[t], 1);
        out[t] = {static_cast<uint8_t>(sum[t * 4] / n), static_cast<uint8_t>(sum[t * 4 + 1] / n),
                  static_cast<uint8_t>(sum[t * 4 + 2] / n), static_cast<uint8_t>(sum[t * 4 + 3] / n)};
    }
    return out;
}

}  // namespace

engine::Ref<engine::Texture> LoadTexture(const std::string& path) { return DecodePng(path); }

engine::Ref<engine::Texture> LoadSkinTexture(const std::string& path) {
    engine::Ref<engine::Texture> texture = DecodePng(path);
    if (!texture) return {};
    try {
        const int w = texture->Width(), h = texture->Height();
        // The tighter side decides, and the 1.0 means an icon is never enlarged. A 1000 x 1760
        // capture has ratios 0.32 and 0.25, so it becomes 250 x 440 and is then cropped to 248 x
        // 440.
        const double scale = std::min({1.0, double(ICON_MAX_WIDTH) / w, double(ICON_MAX_HEIGHT) / h});
        int tw = std::max(1, static_cast<int>(w * scale)), th = std::max(1, static_cast<int>(h * scale));
        if (tw != w || th != h) {
            auto pixels = Shrink(texture->GetPixels32(), w, h, tw, th);
            texture->Reinitialize(tw, th);
            texture->SetPixels32(pixels);
        }
        // Blocks are 4 x 4: keep the lower-left part whose sides are multiples of 4.
        const int cw = std::max(4, tw / 4 * 4), ch = std::max(4, th / 4 * 4);
        if (cw > tw || ch > th) {
            // Smaller than one block: pad with transparent pixels instead.
            auto pixels = texture->GetPixels32();
            std::vector<Color32> padded(static_cast<size_t>(cw) * ch);
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) padded[static_cast<size_t>(y) * cw + x] = pixels[static_cast<size_t>(y) * tw + x];
            texture->Reinitialize(cw, ch);
            texture->SetPixels32(padded);
        } else if (cw != tw || ch != th) {
            texture->CropLowerLeft(cw, ch);
        }
        texture->Apply();
        texture->Compress();
    } catch (...) {
        // Nothing has been returned yet, so a failure in any step must release the texture here
        // before it is passed on.
        engine::Texture::Destroy(texture);
        throw;
    }
    return texture;
}

}  // namespace app::SkinIcons
