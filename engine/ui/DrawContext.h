#pragma once
// What a graphic draws with: shapes in its own local space, already placed, clipped
// and faded by the renderer. Keeps the graphics free of SDL.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Texture;
}

namespace engine::ui {

/// A run of text in one face, script and direction (see TextShaper).
struct GlyphRun {
    const std::string& Text;
    float FontSize;
    bool Bold;
    int Face = 0;  // index in the font fallback chain
    bool Rtl = false;
    uint32_t Script = 0;  // ISO 15924 tag, 0 for common
};

class DrawContext {
public:
    virtual ~DrawContext() = default;
    /// Effective opacity of the enclosing canvas groups.
    virtual float GroupAlpha() const = 0;
    /// Screen pixels per local unit (for crisp text).
    virtual float PixelsPerUnit() const = 0;
    /// Unturned rects are drawn with their edges rounded to whole pixels, each edge on its
    /// own, so rects that share an edge meet with neither a gap nor an overlap.
    virtual bool DrawsOnWholePixels() const { return false; }
    /// While on, textures are sampled at their nearest pixel whatever their own filter.
    virtual void SetPointSampling(bool) {}
    virtual void FillRect(const UiRect& local, Color color) = 0;
    /// uv: texture coordinates, v = 0 at the texture's bottom row. A null texture is a
    /// plain rect of the colour.
    virtual void TexturedRect(const UiRect& local, const Texture* texture, const UiRect& uv, Color color) = 0;
    /// A convex polygon as a fan from point 0, with texture coordinates per point.
    virtual void Polygon(const Vec2* points, const Vec2* uvs, int count, const Texture* texture, Color color) = 0;
    /// One shaped run of text whose top-left is at `topLeft`, `run.FontSize` units high.
    virtual void TextRun(const GlyphRun& run, Vec2 topLeft, Color color) = 0;
};

}  // namespace engine::ui
