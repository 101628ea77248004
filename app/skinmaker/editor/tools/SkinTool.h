#pragma once
// A painting tool of the skin editor: what one painted frame of a stroke does at the
// touched pixel. The editor owns one instance per tool, indexed as its tool buttons.
#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

#include <memory>
#include <vector>

namespace app::SkinMaker {

/// What the tools may touch of the editor.
class SkinPaintTarget {
public:
    virtual ~SkinPaintTarget() = default;
    virtual engine::Color CurrentColor() const = 0;
    virtual void SetCurrentColor(engine::Color color, bool notify) = 0;
    /// The sized stamp at `pixelUV`; clears the saved mark and uploads.
    virtual void DrawPixelsBrushAndEraser(engine::Texture& texture, engine::Vec2 pixelUV, engine::Color color) = 0;
    /// The sized stamp at every texel of the line from `from` to `to`; as the stamp.
    virtual void DrawLineBrushAndEraser(engine::Texture& texture, engine::Vec2 from, engine::Vec2 to, engine::Color color) = 0;
    /// Clears the saved mark (the picture changed).
    virtual void MarkUnsaved() = 0;
    /// Fills the region of one colour on the face under `pixelUV`; uploads.
    virtual void FillRegionAt(engine::Texture& /*texture*/, engine::Vec2 /*pixelUV*/, engine::Color /*color*/) {}
};

class SkinTool {
public:
    virtual ~SkinTool() = default;
    /// `pixelUV`: the hit's texture coordinate times the texture's size.
    virtual void Paint(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 pixelUV) = 0;
    /// A stroke's sample joined to the one before it (`from`); the tools that do not draw
    /// lines act at `to` alone.
    virtual void PaintLine(SkinPaintTarget& target, engine::Texture& texture, engine::Vec2 /*from*/, engine::Vec2 to) {
        Paint(target, texture, to);
    }
    virtual const char* Name() const = 0;
};

/// Tool indexes of the tool buttons.
enum ToolIndex { TOOL_FILL = 0, TOOL_ERASER = 1, TOOL_COLOR_PICKER = 2, TOOL_BRUSH = 3, TOOL_BUCKET = 4, TOOL_COUNT = 5 };

/// One of each, in index order.
std::vector<std::unique_ptr<SkinTool>> MakeSkinTools();

}  // namespace app::SkinMaker
