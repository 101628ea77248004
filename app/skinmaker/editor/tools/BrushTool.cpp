/*
 * Passes the stamping on to the target, reading the current colour at each call, so a colour
 * changed mid-stroke applies from the next sample.
 */
#include "app/skinmaker/editor/tools/BrushTool.h"

namespace app::SkinMaker {

void BrushTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) {
    target.DrawPixelsBrushAndEraser(texture, pixelUV, target.CurrentColor());
}

void BrushTool::PaintLine(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 from, engine::Vec2 to) {
    target.DrawLineBrushAndEraser(texture, from, to, target.CurrentColor());
}

}  // namespace app::SkinMaker
