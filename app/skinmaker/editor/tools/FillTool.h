#pragma once
// Recolours every pixel of the whole skin that is not fully transparent, whichever layer is active.
#include "app/skinmaker/editor/tools/SkinTool.h"

namespace app::SkinMaker {

class FillTool : public SkinTool {
public:
    void Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) override;
    const char* Name() const override { return "fill"; }
};

}  // namespace app::SkinMaker
