/*
 * Paints each default skin into a 64 × 64 pixel array and copies that into a new texture. A
 * painter turns face-relative rows and columns into array positions and adds grain to each colour
 * it writes. Later strokes overwrite earlier ones, so each character starts with whole parts and
 * then adds details, first on the inner layer and then on the overlay.
 */
#include "app/skinmodel/DefaultSkins.h"

#include "app/skinmodel/SkinLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app::SkinMaker {

using engine::Color32;

namespace {

struct Rgb {
    int r, g, b;
};

// A painter over the skin's pixel array. Rows count from the top of a face rect, the
// way one reads the layout.
class SkinPainter {
public:
    SkinPainter(bool slim, uint32_t seed) : _slim(slim), _seed(seed), _px(SKIN_SIDE * SKIN_SIDE) {}

    /// Rows [row0, row1) and columns [col0, col1) of a face (negative: count from the end).
    void Paint(BodyPart part, Face face, Layer layer, Rgb c, int row0 = 0, int row1 = 99, int col0 = 0, int col1 = 99) {
        PixelRect r = FaceRect(part, face, layer, _slim);
        // Resolves a negative bound from the end, then holds it to 0..n. On a face of 8 rows, 99
        // becomes 8 and −2 becomes 6, so the default arguments cover the whole face and a range
        // that ends up empty paints nothing.
        auto fix = [](int v, int n) { return std::clamp(v < 0 ? n + v : v, 0, n); };
        row0 = fix(row0, r.h), row1 = fix(row1, r.h), col0 = fix(col0, r.w), col1 = fix(col1, r.w);
        // Row 0 lands on the rect's highest pixel row, r.y + r.h − 1, because the array counts its
        // rows from the bottom.
        for (int row = row0; row < row1; ++row)
            for (int col = col0; col < col1; ++col) Put(r.x + col, r.y + r.h - 1 - row, c);
    }
    void PaintAll(BodyPart part, Layer layer, Rgb c) {
        for (int f = 0; f < FACE_COUNT; ++f) Paint(part, static_cast<Face>(f), layer, c);
    }
    /// Rows of every side face (right, front, left, back) of a part.
    void Band(BodyPart part, Layer layer, Rgb c, int row0, int row1) {
        for (Face f : {Face::Right, Face::Front, Face::Left, Face::Back}) Paint(part, f, layer, c, row0, row1);
    }
    // Needs a column and row of 0 or more: −1 would give the range −1 to 0, which resolves to an
    // empty one.
    void Dot(BodyPart part, Face face, Layer layer, int col, int row, Rgb c) { Paint(part, face, layer, c, row, row + 1, col, col + 1); }

    std::vector<Color32> Pixels() const { return _px; }

private:
    // The grain depends on position and seed alone, so the same skin comes out identical on every
    // run and repainting a pixel does not add grain twice. The unsigned products may wrap, which
    // is well defined.
    void Put(int x, int y, Rgb c) {
        // A little deterministic grain so flat areas read as cloth and skin.
        uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ _seed;
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        // The remainder 0..12 becomes an offset of −6..6, shared by the three channels so that it
        // shifts brightness more than hue. A channel of 250 with +6 is held to 255.
        int grain = static_cast<int>((h >> 24) % 13) - 6;
        auto ch = [&](int v) { return static_cast<uint8_t>(std::clamp(v + grain, 0, 255)); };
        _px[static_cast<size_t>(y) * SKIN_SIDE + x] = {ch(c.r), ch(c.g), ch(c.b), 255};
    }

    bool _slim;
    uint32_t _seed;
    std::vector<Color32> _px;
};

constexpr BodyPart LIMBS[] = {BodyPart::RightArm, BodyPart::LeftArm, BodyPart::RightLeg, BodyPart::LeftLeg};

// The whole head takes the skin colour first, because hair, eyes and mouth are painted over it.
void PaintFace(SkinPainter& p, Rgb skin, Rgb hair, Rgb eye, Rgb mouth) {
    using enum Face;
    const BodyPart H = BodyPart::Head;
    const Layer I = Layer::Inner;
    p.PaintAll(H, I, skin);
    p.Paint(H, Top, I, hair);
    p.Paint(H, Back, I, hair);
    p.Paint(H, Right, I, hair, 0, 3);
    p.Paint(H, Left, I, hair, 0, 3);
    p.Paint(H, Right, I, hair, 3, 6, 4);  // hair behind the ears
    p.Paint(H, Left, I, hair, 3, 6, 0, 4);
    p.Paint(H, Front, I, hair, 0, 2);
    p.Paint(H, Front, I, hair, 2, 3, 0, 1);
    p.Paint(H, Front, I, hair, 2, 3, 7, 8);
    // Each eye is two pixels wide: white at columns 1 and 5, the eye colour at columns 2 and 6.
    for (int col : {1, 5}) {
        p.Dot(H, Front, I, col, 4, {240, 240, 240});
        p.Dot(H, Front, I, col + 1, 4, eye);
    }
    p.Paint(H, Front, I, mouth, 6, 7, 3, 5);
}

std::vector<Color32> PaintExplorer() {
    using enum Face;
    // False selects the classic arm layout; it must agree with the model that wears this skin, as
    // the arm rects depend on it.
    SkinPainter p(false, 0x51a7u);
    const Layer I = Layer::Inner, O = Layer::Outer;
    const Rgb skin{214, 166, 128}, hair{74, 49, 32}, shirt{38, 150, 146}, trousers{44, 58, 110}, shoes{88, 88, 96};
    PaintFace(p, skin, hair, {46, 94, 170}, {150, 90, 80});
    p.PaintAll(BodyPart::Body, I, shirt);
    p.Paint(BodyPart::Body, Front, I, {232, 196, 72}, 9, 10);  // belt
    p.Paint(BodyPart::Body, Back, I, {232, 196, 72}, 9, 10);
    p.Paint(BodyPart::Body, Front, I, {240, 240, 240}, 2, 5, 3, 5);  // badge
    for (BodyPart arm : {BodyPart::RightArm, BodyPart::LeftArm}) {
        p.PaintAll(arm, I, skin);
        p.Paint(arm, Top, I, shirt);
        // The sleeve covers rows 0 to 4 over the skin colour, which leaves the lower arm bare.
        p.Band(arm, I, shirt, 0, 5);
    }
    for (BodyPart leg : {BodyPart::RightLeg, BodyPart::LeftLeg}) {
        p.PaintAll(leg, I, trousers);
        p.Band(leg, I, shoes, 10, 12);
        p.Paint(leg, Bottom, I, shoes);
    }
    // Overlay: a green cap and an open jacket with cuffs.
    const Rgb cap{60, 140, 60}, jacket{160, 82, 45};
    p.Paint(BodyPart::Head, Top, O, cap);
    p.Band(BodyPart::Head, O, cap, 0, 2);
    p.Paint(BodyPart::Head, Front, O, {40, 110, 40}, 2, 3);  // the brim
    // Only columns 0, 1, 6 and 7 are covered, so the shirt and the badge at columns 3 and 4 show
    // through the opening.
    p.Paint(BodyPart::Body, Front, O, jacket, 0, 12, 0, 2);
    p.Paint(BodyPart::Body, Front, O, jacket, 0, 12, 6, 8);
    p.Paint(BodyPart::Body, Back, O, jacket);
    p.Paint(BodyPart::Body, Right, O, jacket);
    p.Paint(BodyPart::Body, Left, O, jacket);
    // Six rows, one more than the shirt sleeve beneath, so the jacket hides its edge.
    for (BodyPart arm : {BodyPart::RightArm, BodyPart::LeftArm}) p.Band(arm, O, jacket, 0, 6);
    return p.Pixels();
}

std::vector<Color32> PaintGardener() {
    using enum Face;
    // True selects the slim arm layout, which FaceRect applies to the rects painted below.
    SkinPainter p(true, 0x9e37u);
    const Layer I = Layer::Inner, O = Layer::Outer;
    const Rgb skin{140, 96, 70}, hair{150, 52, 36}, top{232, 128, 44}, trousers{96, 112, 52}, boots{92, 60, 38};
    PaintFace(p, skin, hair, {60, 120, 60}, {170, 70, 80});
    p.Paint(BodyPart::Head, Back, I, hair);
    p.PaintAll(BodyPart::Body, I, top);
    for (BodyPart arm : {BodyPart::RightArm, BodyPart::LeftArm}) {
        p.PaintAll(arm, I, skin);
        p.Paint(arm, Top, I, top);
        p.Band(arm, I, top, 0, 4);
    }
    for (BodyPart leg : LIMBS)
        if (leg == BodyPart::RightLeg || leg == BodyPart::LeftLeg) {
            p.PaintAll(leg, I, trousers);
            p.Band(leg, I, boots, 8, 12);
            p.Paint(leg, Bottom, I, boots);
        }
    // Overlay: long hair down the back, a flower band and a blue apron.
    p.Paint(BodyPart::Head, Back, O, hair, 2, 8);
    p.Band(BodyPart::Head, O, {250, 220, 80}, 1, 2);
    // Replaces one pixel of the band, so it has to come after it.
    p.Dot(BodyPart::Head, Front, O, 6, 1, {230, 80, 140});
    // The apron's skirt fills rows 4 to 11; the next stroke adds a narrow bib above it at columns
    // 3 and 4.
    p.Paint(BodyPart::Body, Front, O, {70, 110, 190}, 4, 12, 1, 7);
    p.Paint(BodyPart::Body, Front, O, {70, 110, 190}, 0, 4, 3, 5);
    // Carries the long hair from the head's overlay on to the top three rows of the back.
    p.Paint(BodyPart::Body, Back, O, hair, 0, 3, 1, 7);
    return p.Pixels();
}

}  // namespace

engine::Ref<engine::Texture> GenerateDefaultSkin(DefaultSkin which) {
    auto t = engine::Texture::Create(SKIN_SIDE, SKIN_SIDE, engine::TextureFormat::RGBA32);
    // Any value other than Explorer gives the gardener. The array holds SKIN_SIDE × SKIN_SIDE
    // pixels, matching the texture's size.
    t->SetPixels32(which == DefaultSkin::Explorer ? PaintExplorer() : PaintGardener());
    t->SetFilter(engine::FilterMode::Point);
    t->SetWrap(engine::WrapMode::Clamp);
    t->Apply();
    return t;
}

}  // namespace app::SkinMaker
