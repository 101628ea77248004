/*
 * Recolours the texture without going through the target, so the tool has to clear the saved mark
 * itself.
 */
#include "app/skinmaker/editor/tools/FillTool.h"

#include "app/skinmaker/editor/SkinStamp.h"

namespace app::SkinMaker {

void FillTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 /*pixelUV*/) {
    FillOpaquePixels(texture, target.CurrentColor());
    target.MarkUnsaved();
}

}  // namespace app::SkinMaker
