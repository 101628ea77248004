#include "app/skinmaker/editor/tools/ColorPickerTool.h"

#include <algorithm>

namespace app::SkinMaker {

void ColorPickerTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) {
    // The edge of the skin maps to width (or height): hold it to the last pixel.
    int x = std::clamp(static_cast<int>(pixelUV.x), 0, texture.Width() - 1);
    int y = std::clamp(static_cast<int>(pixelUV.y), 0, texture.Height() - 1);
    target.SetCurrentColor(texture.GetPixel(x, y), true);
}

}  // namespace app::SkinMaker
