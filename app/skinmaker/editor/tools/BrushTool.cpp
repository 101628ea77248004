#include "app/skinmaker/editor/tools/BrushTool.h"

namespace app::SkinMaker {

void BrushTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) {
    target.DrawPixelsBrushAndEraser(texture, pixelUV, target.CurrentColor());
}

}  // namespace app::SkinMaker
