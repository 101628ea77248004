/*
 * Draws a sprite's region, or passes a null texture when there is none, tinted with the graphic's
 * colour. Draw first fits the rect to the sprite's proportions if asked, then chooses between nine
 * pieces, a whole quad, a partial quad and a radial fan. Partial fills cut the rect and the
 * texture coordinates by the same share, so the picture is uncovered and not squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetSprite(SpriteRef sprite) {
    _sprite = std::move(sprite);
    // PreferredSize reads the sprite, so the layout has to hear of the change; an owner no longer
    // alive is left out.
    if (Owner().IsAlive()) LayoutGroup::ChildInputsChanged(Owner());
}

void Image::SetNativeSize() {
    if (_sprite) Rect().SetSize(_sprite->NativeSize());
}

// Only an image that keeps its proportions asks the layout for a size; otherwise 0 states no wish.
float Image::PreferredSize(int axis) const {
    if (!_sprite || !_preserveAspect) return 0;
    return axis == 0 ? _sprite->Region.w : _sprite->Region.h;
}

namespace {

/// Nine pieces: corners at their size (shrunk together when the rect is smaller),
/// edges and centre stretched.
void DrawSliced(DrawContext& ctx, const UiRect& r, const Texture& tex, const Sprite& s, Color c) {
    const auto& b = s.Border;
    const float ppu = s.PixelsPerUnit > 0 ? s.PixelsPerUnit : 1;
    float l = b.Left / ppu, rt = b.Right / ppu, bt = b.Bottom / ppu, tp = b.Top / ppu;
    const float fitX = (l + rt) > r.w && (l + rt) > 0 ? r.w / (l + rt) : 1;
    const float fitY = (bt + tp) > r.h && (bt + tp) > 0 ? r.h / (bt + tp) : 1;
    // Both axes shrink by the smaller factor, so corners keep their shape: borders of 20 and 20 in
    // a rect 30 wide give 0.75, and top and bottom shrink by that too.
    const float fit = std::min(fitX, fitY);
    l *= fit, rt *= fit, bt *= fit, tp *= fit;
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    const float ys[4] = {r.y, r.y + bt, r.y + r.h - tp, r.y + r.h};
    const float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());
    const UiRect g = s.Region;
    // These use the full borders, not the shrunk ones, so a shrunk corner still shows all of its
    // source pixels.
    const float us[4] = {g.x / tw, (g.x + b.Left) / tw, (g.x + g.w - b.Right) / tw, (g.x + g.w) / tw};
    const float vs[4] = {g.y / th, (g.y + b.Bottom) / th, (g.y + g.h - b.Top) / th, (g.y + g.h) / th};
    // Unturned, the pieces meet exactly on whole pixels; an overlap there would show as a
    // seam through a translucent colour. Turned, they overlap by a pixel so no gap shows.
    const float seam = !ctx.DrawsOnWholePixels() && ctx.PixelsPerUnit() > 0 ? 1 / ctx.PixelsPerUnit() : 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The last column and row get no overlap, which would spill outside the rect.
            const UiRect piece{xs[i], ys[j], xs[i + 1] - xs[i] + (i < 2 ? seam : 0), ys[j + 1] - ys[j] + (j < 2 ? seam : 0)};
            // A border of zero, or corners that fill the rect, leave pieces with no area.
            if (piece.w <= 0 || piece.h <= 0) continue;
            ctx.TexturedRect(piece, &tex, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
        }
}

}  // namespace

void Image::Draw(DrawContext& ctx) const {
    UiRect r = Rect().Rect();
    const Texture* tex = _sprite ? _sprite->Source.Get() : nullptr;
    UiRect uv{0, 0, 1, 1};
    if (tex && tex->Width() > 0 && tex->Height() > 0) {
        UiRect reg = _sprite->Region;
        uv = {reg.x / tex->Width(), reg.y / tex->Height(), reg.w / tex->Width(), reg.h / tex->Height()};
        if (_preserveAspect && reg.w > 0 && reg.h > 0 && r.w > 0 && r.h > 0) {
            // A square sprite in a rect of 200 by 100 becomes 100 wide, and the spare 100 is
            // shared out by the pivot: at 0.5 the picture moves right by 50.
            float aspect = reg.w / reg.h;
            if (r.w / r.h > aspect) { float w = r.h * aspect; r.x += (r.w - w) * Rect().Pivot().x; r.w = w; }
            else { float h = r.w / aspect; r.y += (r.h - h) * Rect().Pivot().y; r.h = h; }
        }
    }
    Color c = DrawColor();
    // Slicing needs the whole image, so a partly filled one falls through and is drawn unsliced.
    if (tex && _sprite->Border.Any() && !_preserveAspect && (_type == ImageType::Simple || _fill >= 1)) {
        DrawSliced(ctx, r, *tex, *_sprite, c);
        return;
    }
    if (_type == ImageType::Simple || _fill >= 1) {
        ctx.TexturedRect(r, tex, uv, c);
        return;
    }
    if (_fill <= 0) return;
    if (_method == FillMethod::Horizontal) {
        ctx.TexturedRect({r.x, r.y, r.w * _fill, r.h}, tex, {uv.x, uv.y, uv.w * _fill, uv.h}, c);
        return;
    }
    if (_method == FillMethod::Vertical) {
        ctx.TexturedRect({r.x, r.y, r.w, r.h * _fill}, tex, {uv.x, uv.y, uv.w, uv.h * _fill}, c);
        return;
    }
    // Radial: a fan from the centre, clockwise from twelve o'clock, clipped to the rect.
    constexpr int STEPS = 48;
    // Room for the centre and up to STEPS + 1 rim points. Only a _fill below 1 gets here, so steps
    // does not exceed STEPS.
    Vec2 pts[STEPS + 2], uvs[STEPS + 2];
    Vec2 centre = r.Center();
    auto toUv = [&](Vec2 p) { return Vec2{uv.x + (p.x - r.x) / r.w * uv.w, uv.y + (p.y - r.y) / r.h * uv.h}; };
    pts[0] = centre;
    uvs[0] = toUv(centre);
    int n = 1;
    // Half filled gives 24 steps of 7.5 degrees; the minimum of one keeps a tiny fill a triangle.
    int steps = std::max(1, static_cast<int>(std::ceil(STEPS * _fill)));
    for (int i = 0; i <= steps; ++i) {
        float a = 2 * 3.14159265f * _fill * i / steps;
        Vec2 dir{std::sin(a), std::cos(a)};
        // Scale the direction out to the rect's border.
        float sx = std::fabs(dir.x) > 1e-6f ? (r.w / 2) / std::fabs(dir.x) : 1e9f;
        float sy = std::fabs(dir.y) > 1e-6f ? (r.h / 2) / std::fabs(dir.y) : 1e9f;
        Vec2 p = centre + dir * std::min(sx, sy);
        pts[n] = p;
        uvs[n] = toUv(p);
        ++n;
    }
    ctx.Polygon(pts, uvs, n, tex, c);
}

}  // namespace engine::ui
