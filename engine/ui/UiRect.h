/*
 * Supplies the geometry that places rects on the screen. A rect is a corner and a size, and an
 * affine map carries its points through scale, rotation and translation. In a product of maps the
 * right-hand one is applied first, and the inverse leads back from mapped to local coordinates.
 */
#pragma once
// Axis-aligned rectangle (lower-left corner and size) and the 2D affine map the
// renderer and the hit test use to place rects on the screen.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::ui {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr UiRect() = default;
    constexpr UiRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr float XMax() const { return x + w; }
    constexpr float YMax() const { return y + h; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // All four edges count as inside, while Overlaps is strict: {0,0,10,10} and {10,0,10,10} both
    // contain (10,5) yet do not overlap.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool Overlaps(const UiRect& o) const { return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax(); }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        // Rects that lie apart get size 0 instead of a negative one: {0,0,10,10} and {20,0,5,10}
        // give {20,0,0,10}, which is Empty.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

/// p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A map flattened to a line or point cannot be undone; the all-zero map returned then
        // sends every point to (0,0).
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone in inverse-scaled units: with scale 2 and tx 10 the inverse has tx
        // -5, so 30 goes back to 10.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Translate · rotate (degrees, counter-clockwise) · scale.
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // Square root of the area factor: scales 2 and 8 give 4.
    float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    bool AxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
    /// Bounding box of a rect mapped through this transform.
    UiRect Bounds(const UiRect& r) const {
        // After a rotation any corner can be the outermost, so all four are mapped.
        Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.x, r.YMax()}), Apply({r.XMax(), r.YMax()}), Apply({r.XMax(), r.y})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) { x0 = std::min(x0, q.x); x1 = std::max(x1, q.x); y0 = std::min(y0, q.y); y1 = std::max(y1, q.y); }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine::ui
