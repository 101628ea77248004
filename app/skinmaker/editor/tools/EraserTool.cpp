/*
 * Makes the same two target calls as the brush with ERASED as the colour, so the current colour is
 * neither read nor changed.
 */
#include "app/skinmaker/editor/tools/EraserTool.h"

namespace app::SkinMaker {

void EraserTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) {
    target.DrawPixelsBrushAndEraser(texture, pixelUV, ERASED);
}

void EraserTool::PaintLine(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 from, engine::Vec2 to) {
    target.DrawLineBrushAndEraser(texture, from, to, ERASED);
}

}  // namespace app::SkinMaker
