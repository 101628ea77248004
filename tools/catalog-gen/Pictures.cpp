/*
 * Draws icons, skins and landscape scenes by painting simple shapes into a zeroed RGBA buffer,
 * later shapes over earlier ones. Pixels are set through one helper that drops those outside the
 * picture, so shapes may run past the edges. Colours, sizes and positions come from the caller's
 * random generator, which makes the order of draws part of the result: adding or moving one
 * changes this picture and whatever is drawn from the same generator afterwards.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace catalog_gen {

namespace {

struct Rgb {
    int r, g, b;
};

// A t of 0 gives a and 1 gives b, with the fraction cut off: 100 and 200 at 0.25 give 125.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

// A braced list is evaluated from left to right, so red, green and blue take their draws in the
// same order with every compiler. Plain function arguments would not promise that.
Rgb RandomColour(SampleRandom& random) { return {random.Between(30, 230), random.Between(30, 230), random.Between(30, 230)}; }

// Clamping matters because Put narrows each channel to a byte: 240 + 18 would otherwise wrap round
// to 2.
Rgb Shade(Rgb c, int delta) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return {clamp(c.r + delta), clamp(c.g + delta), clamp(c.b + delta)};
}

// Overwrites the pixel, alpha included, with no blending. In a picture 64 wide, x 3 and y 2 land
// at byte (2 * 64 + 3) * 4 = 524.
void Put(Picture& p, int x, int y, Rgb c, int a = 255) {
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) return;
    uint8_t* px = &p.Rgba[(size_t(y) * p.Width + x) * 4];
    px[0] = uint8_t(c.r);
    px[1] = uint8_t(c.g);
    px[2] = uint8_t(c.b);
    px[3] = uint8_t(a);
}

void Fill(Picture& p, int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Put(p, x, y, c);
}

// Zero bytes mean transparent black, so what a drawing leaves unpainted stays transparent.
Picture Blank(int w, int h) {
    Picture p;
    p.Width = w;
    p.Height = h;
    p.Rgba.assign(size_t(w) * h * 4, 0);
    return p;
}

// A block face: a base colour with per-pixel speckle, as the game's textures look.
void Speckled(Picture& p, SampleRandom& random, int x0, int y0, int w, int h, Rgb base) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Put(p, x, y, Shade(base, random.Between(-18, 18)));
}

}  // namespace

Picture Pictures::Icon(SampleRandom& random, int w, int h) {
    Picture p = Blank(w, h);
    Rgb a = RandomColour(random), b = RandomColour(random), emblem = RandomColour(random);
    // The floor of 4 keeps the tile divisions below from dividing by zero in tiny pictures. A 128
    // x 128 icon gets tiles of 16 to 32 pixels.
    int tile = std::max(4, std::min(w, h) / random.Between(4, 8));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool odd = ((x / tile) + (y / tile)) % 2 == 1;
            // Both tile colours move towards each other down the picture and come close to the
            // halfway mix at the bottom, so the pattern is strong at the top and fades below.
            Rgb c = Mix(odd ? a : b, odd ? b : a, double(y) / h * 0.5);
            Put(p, x, y, c);
        }
    int cx = w / 2, cy = h / 2, radius = std::min(w, h) / 3;
    // The draw picks the emblem's shape: 0 a disc, 1 a diamond, 2 a square.
    int sides = random.Between(0, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = x - cx, dy = y - cy;
            bool inside = sides == 0 ? dx * dx + dy * dy < radius * radius
                        : sides == 1 ? std::abs(dx) + std::abs(dy) < radius
                                     : std::abs(dx) < radius && std::abs(dy) < radius;
            // The shade rises towards the lower right: 30 pixels right of and below the centre
            // adds 20, the opposite corner takes 20 away.
            if (inside) Put(p, x, y, Shade(emblem, (dx + dy) / 3));
        }
    // The frame grows with the picture: 128 / 32 + 2 makes it 6 pixels thick.
    for (int i = 0; i < std::min(w, h) / 32 + 2; ++i) {
        Fill(p, 0, i, w, 1, Shade(a, -60));
        Fill(p, 0, h - 1 - i, w, 1, Shade(a, -60));
        Fill(p, i, 0, 1, h, Shade(a, -60));
        Fill(p, w - 1 - i, 0, 1, h, Shade(a, -60));
    }
    return p;
}

// Base areas come first and details go over them, so the calls must keep their order; hair painted
// before the skin tone would vanish.
Picture Pictures::Skin(SampleRandom& random) {
    Picture p = Blank(64, 64);
    Rgb skin = {random.Between(120, 240), random.Between(80, 190), random.Between(60, 150)};
    Rgb hair = RandomColour(random), shirt = RandomColour(random), trousers = RandomColour(random),
        shoes = Shade(trousers, -50);
    // Head (8x8x8 faces at 0..32 x 0..16), body, right arm, right leg, left arm and leg.
    Speckled(p, random, 0, 0, 32, 16, skin);
    Speckled(p, random, 8, 0, 16, 8, hair);
    Speckled(p, random, 0, 8, 32, 2, hair);
    // Each eye is two white pixels with one blue pixel over the inner one, at x 10 on the left and
    // x 13 on the right.
    Fill(p, 9, 12, 2, 1, {255, 255, 255});
    Fill(p, 13, 12, 2, 1, {255, 255, 255});
    Fill(p, 10, 12, 1, 1, {40, 60, 160});
    Fill(p, 13, 12, 1, 1, {40, 60, 160});
    Fill(p, 11, 14, 2, 1, Shade(skin, -60));
    Speckled(p, random, 16, 16, 24, 16, shirt);
    Speckled(p, random, 40, 16, 16, 16, shirt);
    // A bare strip laid over the sleeve, leaving the shirt colour above and beside it; the other
    // arm gets the same further down.
    Speckled(p, random, 44, 20, 4, 12, skin);
    Speckled(p, random, 0, 16, 16, 16, trousers);
    Speckled(p, random, 0, 28, 16, 4, shoes);
    Speckled(p, random, 16, 48, 16, 16, trousers);
    Speckled(p, random, 16, 60, 16, 4, shoes);
    Speckled(p, random, 32, 48, 16, 16, shirt);
    Speckled(p, random, 36, 52, 4, 12, skin);
    return p;
}

// Painted from back to front: sky, sun, then the ground column by column with its trees.
Picture Pictures::Scene(SampleRandom& random, int w, int h) {
    Picture p = Blank(w, h);
    Rgb top = {random.Between(20, 90), random.Between(60, 140), random.Between(150, 230)};
    Rgb horizon = {random.Between(180, 255), random.Between(150, 230), random.Between(120, 200)};
    for (int y = 0; y < h; ++y) Fill(p, 0, y, w, 1, Mix(top, horizon, double(y) / h));
    int sunX = random.Between(w / 5, w * 4 / 5), sunY = random.Between(h / 10, h / 3), sunR = std::max(4, w / 12);
    for (int y = sunY - sunR; y <= sunY + sunR; ++y)
        for (int x = sunX - sunR; x <= sunX + sunR; ++x)
            if ((x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) <= sunR * sunR) Put(p, x, y, {255, 236, 170});
    Rgb grass = {random.Between(40, 110), random.Between(120, 190), random.Between(30, 80)};
    Rgb dirt = {120, 85, 55};
    int block = std::max(4, w / 40);
    // The phase covers a full turn in steps of a hundredth, and wave is the number of radians the
    // hills run through across the width.
    double phase = random.Between(0, 628) / 100.0, wave = random.Between(2, 5);
    for (int x = 0; x < w; x += block) {
        int ground = int(h * 0.62 + std::sin(phase + x * wave / w) * h * 0.08);
        // Rounds up the picture to the block grid, so the hills rise in steps: with blocks of 10,
        // a ground line of 63 becomes 60.
        ground -= ground % block;
        Fill(p, x, ground, block, block, grass);
        Fill(p, x, ground + block, block, h - ground - block, dirt);
        if (random.Below(9) == 0) {
            int trunk = random.Between(3, 5);
            // The crown is three blocks wide and two high and sits right on top of the trunk. Near
            // an edge Put cuts it off.
            Fill(p, x, ground - trunk * block, block, trunk * block, {100, 70, 40});
            Fill(p, x - block, ground - (trunk + 2) * block, block * 3, block * 2, Shade(grass, -30));
        }
    }
    return p;
}

}  // namespace catalog_gen
