/*
 * Draws the app's shapes pixel by pixel into textures and wraps them as sprites. The public
 * functions turn canvas units into texture pixels, pick a coverage function and a cache name, and
 * hand both to Make. Make asks the coverage function for an alpha at each pixel centre and keeps
 * the finished sprite under its name, so later calls for the same shape share it.
 */
#include "app/look/ThemeSprites.h"

#include "app/look/Theme.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace app::theme {
namespace {

// Shapes are drawn at twice the canvas resolution, then shown at half size, so the
// edges stay smooth on large screens.
constexpr float SUPERSAMPLE = 2;

using Coverage = float (*)(float x, float y, float w, float h, float r, float blur);

// Turns a distance into coverage over a band `soft` pixels wide, centred on the edge: with 1.5, d
// = -0.75 gives 1, d = 0 gives 0.5 and d = 0.75 gives 0.
float Smooth(float d, float soft) { return std::clamp(0.5f - d / soft, 0.0f, 1.0f); }

/// Signed distance of a point from a rounded rectangle's edge (negative inside).
float RoundedDistance(float x, float y, float w, float h, float r) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root measures to the corner arcs and straight sides from outside the box shrunk by r;
    // the min term is non-zero only inside that box.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The name is the whole cache key, so it must contain everything that changes the pixels.
engine::ui::SpriteRef Make(const std::string& name, int w, int h, float r, float blur, float border, Coverage cover,
                           engine::Color fill = engine::Color::White()) {
    static std::map<std::string, engine::ui::SpriteRef> cache;
    auto it = cache.find(name);
    // A cached sprite whose Source is gone is drawn again, and its entry is replaced below.
    if (it != cache.end() && it->second->Source) return it->second;
    engine::Ref<engine::Texture> texture = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32);
    texture->SetWrap(engine::WrapMode::Clamp);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = cover(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), r, blur);
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // The colour is written even where alpha is 0, so filtering at the edge blends in no
            // foreign colour.
            pixels[static_cast<size_t>(y) * w + x] = {byte(fill.r), byte(fill.g), byte(fill.b), byte(a * fill.a)};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = engine::ui::Sprite::FromTexture(texture, name);
    sprite->Border = {border, border, border, border};
    sprite->PixelsPerUnit = SUPERSAMPLE;
    cache[name] = sprite;
    return sprite;
}

float RoundedCover(float x, float y, float w, float h, float r, float) { return Smooth(RoundedDistance(x, y, w, h, r), 1.5f); }

float ShadowCover(float x, float y, float w, float h, float r, float blur) {
    // Gaussian-like fall-off outside a rounded rect inset by the blur.
    const float d = RoundedDistance(x - blur, y - blur, w - 2 * blur, h - 2 * blur, r);
    if (d <= 0) return 1;
    // t runs from 0 at the inset shape to 1 at the texture's side, where exp(-3) leaves about
    // 0.05.
    const float t = d / blur;
    return std::exp(-3.0f * t * t);
}

float RingCover(float x, float y, float w, float, float r, float thickness) {
    // The band lies between r - thickness and r: for the ring sprite, 108 to 128 pixels from the
    // centre.
    const float d = std::fabs(std::hypot(x - w / 2, y - w / 2) - (r - thickness / 2)) - thickness / 2;
    return Smooth(d, 1.5f);
}

}  // namespace

engine::ui::SpriteRef RoundedSprite(float radius) {
    const int r = std::max(1, static_cast<int>(std::lround(radius * SUPERSAMPLE)));
    // A radius of 28 gives r = 56, side 116 and border 57, leaving 2 middle pixels for
    // nine-slicing to stretch.
    const int side = 2 * r + 4;
    return Make("rounded-" + std::to_string(r), side, side, static_cast<float>(r), 0, static_cast<float>(r + 1), RoundedCover);
}

engine::ui::SpriteRef PillSprite() { return RoundedSprite(space::PILL_HEIGHT / 2); }

engine::ui::SpriteRef RoundedSprite(float radius, engine::Color fill) {
    const int r = std::max(1, static_cast<int>(std::lround(radius * SUPERSAMPLE)));
    const int side = 2 * r + 4;
    char key[64];
    // Colours that agree to three decimals share one sprite.
    std::snprintf(key, sizeof key, "rounded-%d-%.3f-%.3f-%.3f-%.3f", r, fill.r, fill.g, fill.b, fill.a);
    return Make(key, side, side, static_cast<float>(r), 0, static_cast<float>(r + 1), RoundedCover, fill);
}

engine::ui::SpriteRef PillSprite(engine::Color fill) { return RoundedSprite(space::PILL_HEIGHT / 2, fill); }

engine::ui::SpriteRef CircleSprite() {
    // A circle is a rounded square with no straight part; drawn whole, not sliced.
    const int side = 128 * static_cast<int>(SUPERSAMPLE);
    return Make("circle", side, side, side / 2.0f, 0, 0, RoundedCover);
}

engine::ui::SpriteRef ShadowSprite(float radius, float blur) {
    const int r = std::max(1, static_cast<int>(std::lround(radius * SUPERSAMPLE)));
    const int b = std::max(1, static_cast<int>(std::lround(blur * SUPERSAMPLE)));
    const int side = 2 * (r + b) + 4;
    return Make("shadow-" + std::to_string(r) + "-" + std::to_string(b), side, side, static_cast<float>(r),
                static_cast<float>(b), static_cast<float>(r + b + 1), ShadowCover);
}

engine::ui::SpriteRef RingSprite() {
    const int side = 128 * static_cast<int>(SUPERSAMPLE);
    return Make("ring", side, side, side / 2.0f, 10 * SUPERSAMPLE, 0, RingCover);
}

}  // namespace app::theme
