/*
 * Passes the fill to the target, whose FillRegionAt does nothing unless the target overrides it.
 */
#include "app/skinmaker/editor/tools/BucketTool.h"

namespace app::SkinMaker {

void BucketTool::Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) {
    target.FillRegionAt(texture, pixelUV, target.CurrentColor());
}

}  // namespace app::SkinMaker
