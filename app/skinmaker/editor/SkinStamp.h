#pragma once
// Brush and eraser stamps and the fill, on the editor's skin texture (row 0 at the
// bottom). The stamp's side follows the skin's width: 64-pixel-wide skins (and narrower
// ones) get 1, 2, 4, 6, 8 pixels, 128-pixel-wide ones twice that.
#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

namespace app::SkinMaker {

/// The brush sizes, indexes 0 to 4.
constexpr int BRUSH_SIZE_COUNT = 5;
/// The largest stamp: 64 × 64 pixels.
constexpr int STAMP_BUFFER_SIZE = 64 * 64;

/// width ÷ 64, held to 1..8.
int StampScale(int textureWidth);
/// scale × (2 × index for index 1..4, else 1).
int StampSide(int textureWidth, int sizeIndex);

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
/// The square whose lower-left pixel is (trunc x − side ÷ 2, trunc y − side ÷ 2),
/// clipped to the texture (empty when it lies wholly outside).
PixelRect StampRect(engine::Vec2 pixelUV, int side, int textureWidth, int textureHeight);

/// Writes the stamp of `color` and uploads; returns the rect written.
PixelRect DrawStamp(engine::Texture& texture, engine::Vec2 pixelUV, int sizeIndex, engine::Color color);

/// Every pixel whose alpha is above 0 takes `color` (alpha included); uploads.
void FillOpaquePixels(engine::Texture& texture, engine::Color color);

}  // namespace app::SkinMaker
