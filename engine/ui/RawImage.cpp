/*
 * Works out where a texture lands inside its rect, keeping the picture's shape if asked, and draws
 * it there with the chosen sampling.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vec2 RawImage::PictureSize() const {
    const Texture* t = _texture.Get();
    if (!t || !t->IsAlive()) return {0, 0};
    return {std::fabs(_uv.w) * static_cast<float>(t->Width()), std::fabs(_uv.h) * static_cast<float>(t->Height())};
}

UiRect RawImage::DrawnRect(float pixelsPerUnit) const {
    const UiRect r = Rect().Rect();
    const Vec2 picture = PictureSize();
    if (_fit == RawImageFit::Stretch || picture.x <= 0 || picture.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float scale = std::min(r.w / picture.x, r.h / picture.y);  // units per picture pixel
    if (_pixelArt && pixelsPerUnit > 0) {
        // Whole screen pixels per picture pixel, so every pixel is drawn the same size.
        const float whole = std::floor(scale * pixelsPerUnit + 1e-3f);
        // A 16-pixel picture in a 100-unit square at 1 screen pixel a unit fits at 6.25 and is
        // drawn at 6, so 96 units wide; below 1 the fractional scale stays.
        if (whole >= 1) scale = whole / pixelsPerUnit;
    }
    const float w = picture.x * scale, h = picture.y * scale;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

void RawImage::Draw(DrawContext& ctx) const {
    ctx.SetPointSampling(_pixelArt);
    ctx.TexturedRect(DrawnRect(ctx.PixelsPerUnit()), _texture.Get(), _uv, DrawColor());
    // Sampling is context state, so it is switched back for the graphics drawn next.
    ctx.SetPointSampling(false);
}

}  // namespace engine::ui
