#include "app/cards/CardSprites.h"

#include "engine/gfx/Color32.h"
#include "engine/gfx/Texture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace app::cards {

namespace {

constexpr int SIDE = 96;
constexpr int SAMPLES = 4;  // per axis, for smooth edges

/// A white shape whose alpha is the covered share of each pixel; inside(x, y) takes
/// coordinates in [-1, 1] with y up.
engine::ui::SpriteRef MakeShape(const char* name, const std::function<bool(float, float)>& inside) {
    engine::Ref<engine::Texture> texture = engine::Texture::Create(SIDE, SIDE, engine::TextureFormat::RGBA32);
    std::vector<engine::Color32> pixels(static_cast<size_t>(SIDE) * SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const float u = ((x + (sx + 0.5f) / SAMPLES) / SIDE) * 2 - 1;
                    const float v = ((y + (sy + 0.5f) / SAMPLES) / SIDE) * 2 - 1;
                    if (inside(u, v)) ++hits;
                }
            const auto a = static_cast<uint8_t>(std::lround(255.0 * hits / (SAMPLES * SAMPLES)));
            pixels[static_cast<size_t>(y) * SIDE + x] = {255, 255, 255, a};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::ui::Sprite::FromTexture(texture, name);
}

}  // namespace

engine::ui::SpriteRef HeartSprite() {
    static engine::ui::SpriteRef heart = MakeShape("Heart", [](float u, float v) {
        // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled to fill the square.
        const float x = u * 1.25f, y = v * 1.25f + 0.1f;
        const float a = x * x + y * y - 1;
        return a * a * a - x * x * y * y * y <= 0;
    });
    return heart;
}

engine::ui::SpriteRef RingSprite() {
    static engine::ui::SpriteRef ring = MakeShape("Ring", [](float u, float v) {
        const float r = u * u + v * v;
        return r <= 1 && r >= 0.4f;
    });
    return ring;
}

}  // namespace app::cards
