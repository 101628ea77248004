#include "app/skinmaker/editor/tools/EraserTool.h"

namespace app::SkinMaker {

void EraserTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) {
    target.DrawPixelsBrushAndEraser(texture, pixelUV, ERASED);
}

}  // namespace app::SkinMaker
