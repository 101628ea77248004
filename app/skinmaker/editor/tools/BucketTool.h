#pragma once
// BucketTool: fills the connected texels of one colour on the face under the pointer.
#include "app/skinmaker/editor/tools/SkinTool.h"

namespace app::SkinMaker {

class BucketTool : public SkinTool {
public:
    void Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) override;
    const char* Name() const override { return "bucket"; }
};

}  // namespace app::SkinMaker
