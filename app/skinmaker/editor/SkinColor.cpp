/*
 * Converts colours between float channels, bytes and HSV, and derives the hex text and palette
 * colours. HexOf goes through ToColor32, so the text shows the same rounded bytes a pixel would
 * get.
 */
#include "app/skinmaker/editor/SkinColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::SkinMaker {

namespace {
// Clamping first keeps out-of-range input from wrapping in the byte; 0.5 becomes 127.5 and rounds
// to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

engine::Color32 ToColor32(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

engine::Color ToColor(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Hsv RgbToHsv(engine::Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0 ? d / mx : 0;
    // A grey has no hue: h stays 0, and the divisions by d below are avoided.
    if (d <= 0) return out;
    float h;
    // Adding 6 keeps the hue from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, so h is about
    // 0.917.
    if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    else if (mx == c.g) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    out.h = h / 6;
    return out;
}

engine::Color HsvToRgb(Hsv hsv) {
    // Hue wraps instead of clamping: 1.25 and -0.75 both become 0.25.
    float h = hsv.h - std::floor(hsv.h);
    float s = std::clamp(hsv.s, 0.0f, 1.0f), v = std::clamp(hsv.v, 0.0f, 1.0f);
    float f = h * 6;
    // A tiny negative hue can round up to exactly 1 above, making f 6; the remainder sends it back
    // to sector 0.
    int i = static_cast<int>(f) % 6;
    f -= std::floor(f);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

std::string HexOf(engine::Color c) {
    engine::Color32 b = ToColor32(c);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", b.r, b.g, b.b);
    return text;
}

engine::Color PaletteColorAt(engine::Color hue, engine::Vec2 local, engine::Vec2 size) {
    // For pure red m is 1/3; halfway across at full height the result is about (0.67, 0.17, 0.17).
    float m = (hue.r + hue.g + hue.b) / 3;
    float s = size.x > 0 ? std::clamp(local.x / size.x, 0.0f, 1.0f) : 0;
    float t = size.y > 0 ? local.y / size.y : 0;
    return {(m + (hue.r - m) * s) * t, (m + (hue.g - m) * s) * t, (m + (hue.b - m) * s) * t, 1};
}

}  // namespace app::SkinMaker
