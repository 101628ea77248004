#include "app/icon/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace app {

namespace {

struct Rgba {
    float R, G, B, A;
};

constexpr Rgba TRANSPARENT{0, 0, 0, 0};
constexpr Rgba TILE_TOP{0.16f, 0.36f, 0.55f, 1}, TILE_BOTTOM{0.07f, 0.17f, 0.30f, 1};
constexpr Rgba GRASS_TOP{0.49f, 0.76f, 0.26f, 1}, GRASS_LEFT{0.37f, 0.63f, 0.19f, 1}, GRASS_RIGHT{0.29f, 0.52f, 0.15f, 1};
constexpr Rgba DIRT_LEFT{0.61f, 0.42f, 0.26f, 1}, DIRT_RIGHT{0.48f, 0.32f, 0.19f, 1};
constexpr Rgba WOOD{0.62f, 0.41f, 0.20f, 1}, WOOD_EDGE{0.40f, 0.25f, 0.11f, 1};

constexpr float SQRT3_2 = 0.8660254f;
constexpr float CUBE = 0.29f;                       // half the cube's height on the tile
constexpr float SHELF_TOP = 0.745f, SHELF_BOTTOM = 0.815f;
constexpr float CX = 0.5f, CY = SHELF_TOP - CUBE;   // the cube's front corner stands on the shelf
constexpr float GRASS_BAND = 0.22f;                 // share of a side face that is grass

// Blocky shading of the game's textures: 8 cells a face side, each a little lighter or darker.
float CellShade(float a, float b, int face) {
    const int i = std::clamp(static_cast<int>(a * 8), 0, 7), j = std::clamp(static_cast<int>(b * 8), 0, 7);
    uint32_t h = static_cast<uint32_t>(i * 73856093) ^ static_cast<uint32_t>(j * 19349663) ^ static_cast<uint32_t>(face * 83492791);
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return 0.93f + 0.14f * static_cast<float>((h >> 8) & 0xFF) / 255.0f;
}

Rgba Shaded(Rgba c, float shade) { return {c.R * shade, c.G * shade, c.B * shade, c.A}; }

bool InRoundedTile(float x, float y) {
    constexpr float M = 0.04f, R = 0.2f;
    const float qx = std::max(std::abs(x - 0.5f) - (0.5f - M - R), 0.0f);
    const float qy = std::max(std::abs(y - 0.5f) - (0.5f - M - R), 0.0f);
    return qx * qx + qy * qy <= R * R;
}

std::optional<Rgba> Cube(float x, float y) {
    const float s = CUBE;
    // Left face: from its upper-left corner, a along the top edge to the front corner, b down.
    {
        const float a = (x - (CX - SQRT3_2 * s)) / (SQRT3_2 * s);
        const float b = (y - (CY - 0.5f * s) - a * 0.5f * s) / s;
        if (a >= 0 && a < 1 && b >= 0 && b <= 1)
            return Shaded(b < GRASS_BAND ? GRASS_LEFT : DIRT_LEFT, CellShade(a, b, 0));
    }
    // Right face: from the front corner, a along the top edge to the right corner, b down.
    {
        const float a = (x - CX) / (SQRT3_2 * s);
        const float b = (y - CY + a * 0.5f * s) / s;
        if (a >= 0 && a <= 1 && b >= 0 && b <= 1)
            return Shaded(b < GRASS_BAND ? GRASS_RIGHT : DIRT_RIGHT, CellShade(a, b, 1));
    }
    // Top face: a towards the back corner, b towards the front corner, both from the left one.
    {
        const float px = (x - (CX - SQRT3_2 * s)) / (SQRT3_2 * s), py = (y - (CY - 0.5f * s)) / (0.5f * s);
        const float a = (px - py) / 2, b = (px + py) / 2;
        if (a >= 0 && a <= 1 && b >= 0 && b <= 1) return Shaded(GRASS_TOP, CellShade(a, b, 2));
    }
    return std::nullopt;
}

Rgba Sample(float x, float y) {
    if (!InRoundedTile(x, y)) return TRANSPARENT;
    if (auto c = Cube(x, y)) return *c;
    if (x > 0.13f && x < 0.87f && y >= SHELF_TOP && y < SHELF_BOTTOM)
        return y > SHELF_BOTTOM - 0.02f ? WOOD_EDGE : WOOD;
    const float t = std::clamp(y, 0.0f, 1.0f);
    return {TILE_TOP.R + (TILE_BOTTOM.R - TILE_TOP.R) * t, TILE_TOP.G + (TILE_BOTTOM.G - TILE_TOP.G) * t,
            TILE_TOP.B + (TILE_BOTTOM.B - TILE_TOP.B) * t, 1};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

const std::vector<int>& AppIcon::ThemeSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::vector<uint8_t> AppIcon::Draw(int size) {
    if (size < 1 || size > 4096) throw std::invalid_argument("icon size out of range");
    // 4 x 4 samples a pixel, averaged with alpha weighting so edges stay clean.
    constexpr int N = 4;
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < N; ++sy) {
                for (int sx = 0; sx < N; ++sx) {
                    const Rgba c = Sample((px + (sx + 0.5f) / N) / size, (py + (sy + 0.5f) / N) / size);
                    r += c.R * c.A;
                    g += c.G * c.A;
                    b += c.B * c.A;
                    a += c.A;
                }
            }
            uint8_t* p = &out[(static_cast<size_t>(py) * size + px) * 4];
            if (a > 0) {
                p[0] = Byte(r / a);
                p[1] = Byte(g / a);
                p[2] = Byte(b / a);
            }
            p[3] = Byte(a / (N * N));
        }
    }
    return out;
}

}  // namespace app
