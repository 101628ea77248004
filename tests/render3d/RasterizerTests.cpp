// Pixel-exact small scenes against hand-drawn pictures (top row first).
#include <gtest/gtest.h>

#include "Scene3d.h"

using namespace r3d_test;

namespace {

// Picture compares colours exactly and prints '?' for a colour not listed here, so a slightly
// wrong shade fails too.
const std::vector<std::pair<char, Color32>> KEY{{'.', NONE}, {'R', RED}, {'G', GREEN}, {'B', BLUE}, {'W', WHITE}};

// The colour comes from a one-texel texture under a white tint. Keep hands the texture to the
// scene, which destroys it at the end.
std::shared_ptr<Material> Solid(Scene3d& s, Color32 c, BlendMode mode = BlendMode::Opaque) {
    return Unlit(s.Keep(Tex(1, 1, {c})), mode);
}

}  // namespace

// The quads overlap in columns 3 to 4 and rows 3 to 4. Green at depth 1 must win there over red at
// depth 2 in both orders, so depth decides and not the order of adding.
TEST(Rasterizer, NearerSurfaceWinsWhateverTheDrawingOrder) {
    for (bool nearFirst : {true, false}) {
        Scene3d s;
        auto nearQuad = [&] { s.Add("near", Quad(3, 1, 7, 5, 1), Solid(s, GREEN)); };
        auto farQuad = [&] { s.Add("far", Quad(1, 3, 5, 7, 2), Solid(s, RED)); };
        if (nearFirst) nearQuad(), farQuad();
        else farQuad(), nearQuad();
        std::vector<std::string> expected{
            "........",
            ".RRRR...",
            ".RRRR...",
            ".RRGGGG.",
            ".RRGGGG.",
            "...GGGG.",
            "...GGGG.",
            "........",
        };
        EXPECT_EQ(s.Picture(KEY), expected) << (nearFirst ? "near drawn first" : "far drawn first");
    }
}

TEST(Rasterizer, BackFacesAreCulledUnlessTheMaterialDrawsBothSides) {
    Scene3d s;
    auto mat = Solid(s, BLUE);
    s.Add("back", Quad(2, 2, 6, 6, 1, /*flip*/ true), mat);
    std::vector<std::string> empty(SIDE, "........");
    EXPECT_EQ(s.Picture(KEY), empty);

    // The renderer shares this material, so the change reaches the quad already in the scene.
    mat->SetCullBack(false);
    std::vector<std::string> drawn{
        "........", "........", "..BBBB..", "..BBBB..", "..BBBB..", "..BBBB..", "........", "........",
    };
    EXPECT_EQ(s.Picture(KEY), drawn);
}

TEST(Rasterizer, PointSamplingKeepsTexelsSharpWithRowZeroAtTheBottom) {
    Scene3d s;
    // 2 × 2 texture, bottom row first: red, green / blue, white.
    s.Add("quad", Quad(0, 0, 8, 8, 1), Unlit(s.Keep(Tex(2, 2, {RED, GREEN, BLUE, WHITE}))));
    // Each texel covers 4 × 4 pixels. Pictures list the top row first while textures start at the
    // bottom, so the blue and white row comes first here.
    std::vector<std::string> expected{
        "BBBBWWWW", "BBBBWWWW", "BBBBWWWW", "BBBBWWWW", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG",
    };
    EXPECT_EQ(s.Picture(KEY), expected);
}

TEST(Rasterizer, AlphaTestDropsTransparentTexelsAndKeepsWhatIsBehind) {
    Scene3d s;
    s.Add("behind", Quad(0, 0, 8, 8, 3), Solid(s, RED));
    // Left half transparent, right half opaque green.
    s.Add("cutout", Quad(2, 2, 6, 6, 1), Unlit(s.Keep(Tex(2, 1, {{0, 0, 255, 0}, GREEN})), BlendMode::AlphaTest));
    // The cutout covers columns 2 to 5. Columns 2 and 3 sample the transparent blue texel and keep
    // the red behind; columns 4 and 5 show green. A transparent texel written by mistake would
    // print '?', since its colour is not in KEY.
    std::vector<std::string> expected{
        "RRRRRRRR", "RRRRRRRR", "RRRRGGRR", "RRRRGGRR", "RRRRGGRR", "RRRRGGRR", "RRRRRRRR", "RRRRRRRR",
    };
    EXPECT_EQ(s.Picture(KEY), expected);
}

TEST(Rasterizer, BlendedQuadCoversEveryPixelExactlyOnceAndBlendsWithStraightAlpha) {
    // Half-transparent white over opaque black, over clear, over half-clear blue: each
    // pixel exactly once (a pixel blended twice along the diagonal would differ).
    struct Case {
        Color background;
        // Straight alpha keeps colour undimmed by coverage: over clear, white stays 255 with alpha
        // 128. Over half-clear blue, alpha is 0.502 + 0.502 · 0.498 = 0.752, or 192, and red is
        // 255 · 0.502 / 0.752 = 170.
        Color32 want;
    } cases[] = {
        {Color::Black(), {128, 128, 128, 255}},
        {Color::Clear(), {255, 255, 255, 128}},
        {{0, 0, 1, 128 / 255.0f}, {170, 170, 255, 192}},
    };
    for (const Case& c : cases) {
        Scene3d s;
        s.Cam.SetClearColor(c.background);
        s.Add("glass", Quad(0, 0, 8, 8, 1), Unlit(s.Keep(Tex(1, 1, {{255, 255, 255, 128}})), BlendMode::AlphaBlend));
        s.Cam.Render(s.Target);
        // Over black, a pixel blended twice would come out near 192 instead of 128. The assertion
        // stops at the first wrong pixel.
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) ASSERT_EQ(s.Target.Pixel(x, y), c.want) << x << "," << y << " over alpha " << c.background.a;
    }
}

TEST(Rasterizer, BlendedSurfaceBehindASolidOneIsHidden) {
    Scene3d s;
    s.Add("solid", Quad(0, 0, 4, 8, 1), Solid(s, GREEN));
    // Added after the solid quad but lying behind it, so the blended surface must be tested
    // against the stored depth. Its alpha of 255 keeps the visible half pure red, which KEY can
    // name.
    s.Add("glass", Quad(0, 0, 8, 8, 2), Unlit(s.Keep(Tex(1, 1, {{255, 0, 0, 255}})), BlendMode::AlphaBlend));
    auto pic = s.Picture(KEY);
    for (auto& row : pic) EXPECT_EQ(row, "GGGGRRRR");
}

TEST(Rasterizer, TextureCoordinatesArePerspectiveCorrect) {
    Scene3d s;
    // A floor from z = 1 (screen row 0) to z = 3 (row 2.67); its middle, z = 2, is on
    // screen line 2, not on line 1.33 where an affine mapping would put it.
    auto m = std::make_shared<Mesh>();
    // At the far edge x/z = ±3/3 = ±1, exactly the width of the view; nearer parts reach past both
    // sides.
    Vec3 c[4] = {{-3, -1, 1}, {-3, -1, 3}, {3, -1, 3}, {3, -1, 1}};
    Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->AddQuad(c, uv, 0);
    s.Add("floor", m, Unlit(s.Keep(Tex(1, 2, {RED, BLUE}))));
    auto pic = s.Picture(KEY);
    EXPECT_EQ(pic[7], "RRRRRRRR");  // row 0
    // The row that tells the mappings apart: its centre, 1.5, sees z = 1 / (1 − 1.5/4) = 1.6, so v
    // = 0.3 and the texel is red. An affine mapping would already be past the middle and give
    // blue.
    EXPECT_EQ(pic[6], "RRRRRRRR");  // row 1
    EXPECT_EQ(pic[5], "BBBBBBBB");  // row 2
    EXPECT_EQ(pic[4], "........");  // above the far edge
}

TEST(Rasterizer, GeometryCrossingTheNearPlaneAndTheSidesIsClipped) {
    Scene3d s;
    // A floor that starts behind the camera and runs far out to both sides.
    auto m = std::make_shared<Mesh>();
    // The near corners have z = −2, where dividing by z would mirror them, so the quad must be cut
    // before projection. The far edge lands at (−1/50 + 1) · 4 = 3.92, above the centre of row 3.
    Vec3 c[4] = {{-50, -1, -2}, {-50, -1, 50}, {50, -1, 50}, {50, -1, -2}};
    Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->AddQuad(c, uv, 0);
    s.Add("floor", m, Solid(s, GREEN));
    auto pic = s.Picture(KEY);
    // Index 0 is the top of the picture, so the first four entries are the empty upper half.
    for (int row = 0; row < SIDE; ++row) EXPECT_EQ(pic[row], row < 4 ? "........" : "GGGGGGGG") << row;
}

TEST(Rasterizer, LightDarkensFacesTurnedAwayAndTintMultiplies) {
    Scene3d s;
    auto mat = Solid(s, WHITE);
    // Solid builds an unlit material, which would ignore the light set below.
    mat->SetLit(true);
    mat->SetTint({1, 0.5f, 1, 1});
    s.Cam.SetLight({{0, 0, 1}, 0.5f, 0.5f});  // straight ahead: a facing quad is fully lit
    s.Add("quad", Quad(0, 0, 8, 8, 1), mat);
    s.Cam.Render(s.Target);
    // Full light is 0.5 + 0.5 = 1, so the tint alone acts: green is 255 · 0.5, rounded to 128.
    EXPECT_EQ(s.Target.Pixel(4, 4), (Color32{255, 128, 255, 255}));
    s.Cam.SetLight({{0, 0, -1}, 0.5f, 0.5f});  // from behind: ambient only
    s.Cam.Render(s.Target);
    // With 0.5 of the light left, red and blue fall to 128 and green to 255 · 0.5 · 0.5, about 64.
    // Alpha is not darkened.
    EXPECT_EQ(s.Target.Pixel(4, 4), (Color32{128, 64, 128, 255}));
}

TEST(RenderTarget, ReadPixelsCopiesIntoATextureAndRefusesRectsOutside) {
    Scene3d s;
    s.Add("quad", Quad(0, 0, 4, 8, 1), Solid(s, RED));
    s.Cam.Render(s.Target);
    Ref<Texture> t = s.Keep(Texture::Create(SIDE, SIDE, TextureFormat::RGBA32));
    s.Target.ReadPixels(*t);
    EXPECT_EQ(t->GetPixels32(), s.Target.Colors());
    Ref<Texture> small = s.Keep(Texture::Create(4, 4, TextureFormat::RGBA32));
    s.Target.ReadPixels(2, 2, 4, 4, *small, 0, 0);
    // The copy starts at target column 2, inside the red columns 0 to 3; its fourth pixel comes
    // from column 5, which is clear.
    EXPECT_EQ(small->GetPixels32()[0], RED);
    EXPECT_EQ(small->GetPixels32()[3], NONE);
    // Columns 6 to 9 run past the 8-pixel target.
    EXPECT_THROW(s.Target.ReadPixels(6, 0, 4, 4, *small, 0, 0), TextureError);
    // Here the source fits the target, but the 4 × 4 texture is too small to receive it.
    EXPECT_THROW(s.Target.ReadPixels(0, 0, 8, 8, *small, 0, 0), TextureError);
}

TEST(RenderTarget, TheNextFrameStartsClearWhereverTheLastOneDrew) {
    Scene3d s;
    MeshRenderer& r = s.Add("quad", Quad(2, 2, 6, 6, 1), Solid(s, RED));
    s.Cam.Render(s.Target);
    // With the object off nothing is drawn, so any red left in the next picture would come from
    // the previous frame.
    r.Owner().SetActive(false);
    std::vector<std::string> empty(SIDE, "........");
    EXPECT_EQ(s.Picture(KEY), empty);
    s.Cam.SetClearColor(Color::White());  // another colour clears everything
    EXPECT_EQ(s.Picture(KEY), std::vector<std::string>(SIDE, "WWWWWWWW"));
    // Red is drawn over white and then hidden while the clear colour stays the same, so the area
    // it covered must return to white.
    r.Owner().SetActive(true);
    s.Cam.Render(s.Target);
    r.Owner().SetActive(false);
    EXPECT_EQ(s.Picture(KEY), std::vector<std::string>(SIDE, "WWWWWWWW"));
}
