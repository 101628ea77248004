#pragma once
// Stamps transparent white, so erased overlay pixels vanish and keep a neutral colour.
#include "app/skinmaker/editor/tools/SkinTool.h"

namespace app::SkinMaker {

class EraserTool : public SkinTool {
public:
    static constexpr engine::Color ERASED{1, 1, 1, 0};
    void Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) override;
    void PaintLine(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 from, engine::Vec2 to) override;
    const char* Name() const override { return "eraser"; }
};

}  // namespace app::SkinMaker
