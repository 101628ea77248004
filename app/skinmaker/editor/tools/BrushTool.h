#pragma once
// Stamps the current colour in the chosen size.
#include "app/skinmaker/editor/tools/SkinTool.h"

namespace app::SkinMaker {

class BrushTool : public SkinTool {
public:
    void Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) override;
    void PaintLine(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 from, engine::Vec2 to) override;
    const char* Name() const override { return "brush"; }
};

}  // namespace app::SkinMaker
