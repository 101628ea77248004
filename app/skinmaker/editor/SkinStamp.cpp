/*
 * Draws the square brush and recolours whole skins. DrawStamp gets a side from StampSide, has
 * StampRect clip it to the texture, writes one block and returns the rectangle changed. Both
 * drawing functions call Apply after setting pixels.
 */
#include "app/skinmaker/editor/SkinStamp.h"

#include "app/skinmaker/editor/SkinColor.h"

#include <algorithm>
#include <vector>

namespace app::SkinMaker {

// Width 128 gives 2; widths under 64 divide to 0 and are raised to 1.
int StampScale(int textureWidth) { return std::clamp(textureWidth / 64, 1, 8); }

int StampSide(int textureWidth, int sizeIndex) {
    // Indexes 1 to 4 give 2, 4, 6 and 8, anything else 1; index 3 on a 128-wide skin makes a side
    // of 12.
    int factor = sizeIndex >= 1 && sizeIndex <= 4 ? 2 * sizeIndex : 1;
    return StampScale(textureWidth) * factor;
}

PixelRect StampRect(engine::Vec2 pixelUV, int side, int textureWidth, int textureHeight) {
    int x0 = static_cast<int>(pixelUV.x) - side / 2;
    int y0 = static_cast<int>(pixelUV.y) - side / 2;
    // The far edges are computed before x0 and y0 are clamped, so a stamp over the border shrinks
    // instead of shifting: side 4 at x = 1 spans -1 to 3 and keeps width 3.
    int x1 = std::min(x0 + side, textureWidth), y1 = std::min(y0 + side, textureHeight);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect DrawStamp(engine::Texture& texture, engine::Vec2 pixelUV, int sizeIndex, engine::Color color) {
    PixelRect r = StampRect(pixelUV, StampSide(texture.Width(), sizeIndex), texture.Width(), texture.Height());
    // StampRect reports a stamp wholly outside as zero width, and the texture is left untouched.
    if (r.w == 0) return r;
    std::vector<engine::Color32> block(static_cast<size_t>(r.w) * r.h, ToColor32(color));
    texture.SetPixels32(r.x, r.y, r.w, r.h, block);
    texture.Apply();
    return r;
}

void FillOpaquePixels(engine::Texture& texture, engine::Color color) {
    std::vector<engine::Color32> pixels = texture.GetPixels32();
    const engine::Color32 c = ToColor32(color);
    for (auto& p : pixels)
        if (p.a > 0) p = c;
    texture.SetPixels32(pixels);
    texture.Apply();
}

}  // namespace app::SkinMaker
