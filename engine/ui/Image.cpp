#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetNativeSize() {
    if (_sprite) Rect().SetSize(_sprite->NativeSize());
}

float Image::PreferredSize(int axis) const {
    if (!_sprite || !_preserveAspect) return 0;
    return axis == 0 ? _sprite->Region.w : _sprite->Region.h;
}

void Image::Draw(DrawContext& ctx) const {
    UiRect r = Rect().Rect();
    const Texture* tex = _sprite ? _sprite->Source.Get() : nullptr;
    UiRect uv{0, 0, 1, 1};
    if (tex && tex->Width() > 0 && tex->Height() > 0) {
        UiRect reg = _sprite->Region;
        uv = {reg.x / tex->Width(), reg.y / tex->Height(), reg.w / tex->Width(), reg.h / tex->Height()};
        if (_preserveAspect && reg.w > 0 && reg.h > 0 && r.w > 0 && r.h > 0) {
            float aspect = reg.w / reg.h;
            if (r.w / r.h > aspect) { float w = r.h * aspect; r.x += (r.w - w) * Rect().Pivot().x; r.w = w; }
            else { float h = r.w / aspect; r.y += (r.h - h) * Rect().Pivot().y; r.h = h; }
        }
    }
    Color c = DrawColor();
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
    Vec2 pts[STEPS + 2], uvs[STEPS + 2];
    Vec2 centre = r.Center();
    auto toUv = [&](Vec2 p) { return Vec2{uv.x + (p.x - r.x) / r.w * uv.w, uv.y + (p.y - r.y) / r.h * uv.h}; };
    pts[0] = centre;
    uvs[0] = toUv(centre);
    int n = 1;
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
