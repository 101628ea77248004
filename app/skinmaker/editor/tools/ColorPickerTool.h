#pragma once
// Takes the touched pixel as the current colour; paints nothing.
#include "app/skinmaker/editor/tools/SkinTool.h"

namespace app::SkinMaker {

class ColorPickerTool : public SkinTool {
public:
    void Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) override;
    const char* Name() const override { return "picker"; }
};

}  // namespace app::SkinMaker
