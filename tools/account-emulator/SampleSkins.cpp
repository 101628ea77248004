#include "tools/account-emulator/SampleSkins.h"

#include <array>

#include "engine/gfx/PngCodec.h"

namespace tools {

namespace {

using Rgba = std::array<uint8_t, 4>;

uint32_t Seed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

Rgba Colour(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return {static_cast<uint8_t>(40 + (state >> 24) % 200), static_cast<uint8_t>(40 + (state >> 16) % 200),
            static_cast<uint8_t>(40 + (state >> 8) % 200), 255};
}

struct Canvas {
    int W, H;
    std::vector<uint8_t> Pixels;
    Canvas(int w, int h) : W(w), H(h), Pixels(static_cast<size_t>(w) * h * 4, 0) {}
    /// Fills a region given in 64 x 64 skin units, scaled to the canvas; top row first.
    void Fill(int x, int y, int w, int h, Rgba c, bool checker = false) {
        const int x0 = x * W / 64, x1 = (x + w) * W / 64, y0 = y * H / 64, y1 = (y + h) * H / 64;
        for (int py = y0; py < y1 && py < H; ++py)
            for (int px = x0; px < x1 && px < W; ++px) {
                Rgba shade = c;
                if (checker && ((px + py) & 1))
                    for (int i = 0; i < 3; ++i) shade[i] = static_cast<uint8_t>(shade[i] * 3 / 4);
                std::copy(shade.begin(), shade.end(), Pixels.begin() + (static_cast<size_t>(py) * W + px) * 4);
            }
    }
};

}  // namespace

std::vector<uint8_t> SampleSkinPng(const std::string& name, int w, int h) {
    uint32_t state = Seed(name);
    const Rgba skinTone = Colour(state), hair = Colour(state), shirt = Colour(state), trousers = Colour(state),
               shoes = Colour(state);
    Canvas c(w, h);
    c.Fill(0, 8, 32, 8, skinTone);    // head sides
    c.Fill(8, 0, 16, 8, hair);        // head top and bottom
    c.Fill(0, 8, 32, 2, hair);        // hair line
    c.Fill(9, 12, 2, 1, {20, 20, 30, 255});  // eyes on the face
    c.Fill(13, 12, 2, 1, {20, 20, 30, 255});
    c.Fill(16, 16, 24, 16, shirt, true);  // body
    c.Fill(40, 16, 16, 16, shirt);        // right arm
    c.Fill(44, 28, 4, 4, skinTone);       // hand
    c.Fill(0, 16, 16, 12, trousers, true);  // right leg
    c.Fill(0, 28, 16, 4, shoes);
    c.Fill(16, 48, 16, 12, trousers, true);  // left leg
    c.Fill(16, 60, 16, 4, shoes);
    c.Fill(32, 48, 16, 16, shirt);  // left arm
    return engine::PngCodec::Encode(c.Pixels.data(), w, h, 4);
}

std::vector<uint8_t> SampleCapePng(const std::string& name) {
    uint32_t state = Seed(name) ^ 0x5bd1e995u;
    const Rgba cloth = Colour(state), trim = Colour(state);
    Canvas c(64, 32);  // units still count in 64ths; the cape's rows are 0..31 of 64 -> half
    c.Fill(0, 0, 64, 64, cloth);
    c.Fill(0, 0, 22, 4, trim);
    c.Fill(4, 20, 6, 12, trim, true);
    return engine::PngCodec::Encode(c.Pixels.data(), 64, 32, 4);
}

}  // namespace tools
