// Headless drawing: regions checked by colour (not exact glyphs), clipping, group
// opacity, textures (bottom row first, destroyed = plain colour), culling, PNG output
// and the widgets scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/gfx/Color32.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/host/ObjectPath.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/WidgetsScene.h"
#include "tests/ui/UiTestRuntime.h"

using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Draws small UI trees into an offscreen image and checks the colour of chosen pixels or the
// renderer's counters. Most tests place objects with Box, call Render and sample the result with
// ExpectColor, which reads through At. The image is stored top row first while the tests count y
// upwards, and At is where the two meet. A Pixels value holds one finished picture, so a later
// change to the tree shows only after another Render.
struct Pixels {
    std::vector<uint8_t> Data;
    int W, H;
    /// Screen coordinates: y up.
    std::array<int, 4> At(int x, int y) const {
        // With H = 960, y = 0 reads row 959, the last one stored, and y = 959 reads row 0. Each
        // pixel takes four bytes. x and y must lie inside the picture, as nothing checks them
        // here.
        size_t i = (static_cast<size_t>(H - 1 - y) * W + x) * 4;
        return {Data[i], Data[i + 1], Data[i + 2], Data[i + 3]};
    }
};

Pixels Render(ui_test::UiRuntime& rt) {
    // Canvases are brought up to date before drawing, so a test can build a tree and render it
    // without running a frame.
    rt.Ui().UpdateCanvases();
    Renderer& r = rt.Ui().OffscreenRenderer();
    // Black makes an unpainted pixel read 0, 0, 0, which the tests use as proof that nothing was
    // drawn there.
    r.ClearColor = Color::Black();
    r.Render(rt.Ui());
    return {r.ReadPixels(), r.Width(), r.Height()};
}

// Anchors and pivot all sit at the lower-left, so pos and size are plain canvas units from the
// parent's lower-left corner. On a canvas at scale 0.5, x = 600 with width 400 covers screen
// pixels 300 to 500.
GameObject& Box(GameObject& parent, const char* name, Vec2 pos, Vec2 size, Color c) {
    auto& o = engine::ui::CreateUiObject(parent, name);
    auto& rt = *o.GetComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    o.AddComponent<Image>().SetColor(c);
    return o;
}

// Only red, green and blue are compared. The tolerance leaves room for rounding, such as half of
// 255 landing on 127 or 128.
void ExpectColor(const Pixels& p, int x, int y, std::array<int, 3> rgb, int tolerance = 3) {
    auto px = p.At(x, y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], rgb[i], tolerance) << "at " << x << "," << y << " channel " << i;
}

TEST(UiRender, RegionsShowTheirColoursScaledClippedAndFaded) {
    ui_test::UiRuntime rt(540, 960);
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");  // scale 0.5
    Box(canvas, "Red", {0, 0}, {400, 400}, {1, 0, 0, 1});                 // screen 0..200
    auto& half = Box(canvas, "Half", {600, 0}, {400, 400}, {0, 0, 1, 1}); // screen 300..500
    // Half blue over the black background gives 255 * 0.5, about 128.
    half.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& clip = Box(canvas, "Clip", {0, 1000}, {400, 400}, {0, 0, 0, 0});  // screen y 500..700
    clip.AddComponent<RectMask>();
    Box(clip, "Inside", {0, 0}, {800, 800}, {0, 1, 0, 1});  // overflows to the right and up
    auto& turned = Box(canvas, "Turned", {700, 1300}, {200, 200}, {1, 1, 0, 1});
    // Box placed the lower-left corner at (700, 1300), and moving the pivot keeps the anchored
    // position, so that point becomes the centre: (350, 650) on screen.
    turned.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    turned.GetComponent<RectTransform>()->SetRotation(45);
    Pixels p = Render(rt);
    ExpectColor(p, 100, 100, {255, 0, 0});
    ExpectColor(p, 250, 100, {0, 0, 0});
    ExpectColor(p, 400, 100, {0, 0, 128});
    ExpectColor(p, 100, 600, {0, 255, 0});
    ExpectColor(p, 250, 600, {0, 0, 0});  // clipped
    ExpectColor(p, 100, 750, {0, 0, 0});  // clipped
    // A diamond: its centre is filled, the corners of its unrotated box are not.
    ExpectColor(p, 350, 650, {255, 255, 0});
    // The turned square reaches 50 * 1.414, about 70.7 pixels, along each axis, and the sum of the
    // x and y distances tells inside from outside. This point is 46 + 46 = 92 away, so it is
    // outside.
    ExpectColor(p, 304, 604, {0, 0, 0});
}

TEST(UiRender, TexturesDrawBottomRowFirstAndADestroyedOneAsPlainColour) {
    ui_test::UiRuntime rt(200, 200);
    auto& canvas = rt.MakeCanvas();
    auto tex = engine::Texture::Create(2, 2, engine::TextureFormat::RGBA32);
    tex->SetPixels32({{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}});  // bottom red, top blue
    // Smooth filtering would blend the rows: with the top half selected below, y = 20 reads texel
    // height 1.1, between the row centres 0.5 and 1.5, and would come out 40% red.
    tex->SetFilter(engine::FilterMode::Point);
    tex->Apply();
    auto& o = Box(canvas, "Raw", {0, 0}, {200, 200}, {1, 1, 1, 1});
    // The Image that Box added has to go at once, or it would paint the same area as the RawImage.
    o.GetComponent<Image>()->DestroyImmediate();
    auto& raw = o.AddComponent<RawImage>();
    raw.SetTexture(tex, "test");
    Pixels p = Render(rt);
    ExpectColor(p, 100, 20, {255, 0, 0});
    ExpectColor(p, 100, 180, {0, 0, 255});
    raw.SetUvRect({0, 0.5f, 1, 0.5f});  // the top row only
    p = Render(rt);
    ExpectColor(p, 100, 20, {0, 0, 255});
    // The RawImage still refers to the texture. The white expected next is the RawImage's own
    // default colour, as the colour given to Box went to the removed Image.
    engine::Texture::Destroy(tex);
    p = Render(rt);
    ExpectColor(p, 100, 20, {255, 255, 255});
}

TEST(UiRender, TextIsDrawnInItsColourInsideItsRect) {
    ui_test::UiRuntime rt(400, 200);
    auto& canvas = rt.MakeCanvas();
    auto& o = engine::ui::CreateStretched(canvas, "Label");
    auto& t = o.AddComponent<Text>();
    t.SetText("<color=red>IIIIIIII</color>");
    t.SetFontSize(120);
    t.SetBold(true);
    t.SetAlignment(TextAnchor::MiddleCenter);
    Pixels p = Render(rt);
    int red = 0, other = 0;
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x) {
            auto c = p.At(x, y);
            // Soft glyph edges give dark red over black, which counts as neither. Any pixel with
            // clear green or blue in it counts as other.
            if (c[0] > 200 && c[1] < 40 && c[2] < 40) ++red;
            else if (c[1] > 40 || c[2] > 40) ++other;
        }
    EXPECT_GT(red, 2000);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(rt.Ui().OffscreenRenderer().Stats().TextUploads, 1);
    // The counters cover one render at a time, so a second draw of unchanged text has to report no
    // upload.
    Render(rt);
    EXPECT_EQ(rt.Ui().OffscreenRenderer().Stats().TextUploads, 0);  // the cached run is reused
}

TEST(UiRender, OnlyTheVisibleRowsOfALongListAreVisited) {
    auto visited = [](int rows) {
        ui_test::UiRuntime rt(540, 960);
        auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");
        ScrollRect& list = UiFactory::CreateScrollView(canvas, "List", true, 10);
        list.Owner().GetComponent<RectTransform>()->Stretch();
        for (int i = 0; i < rows; ++i) {
            auto& row = engine::ui::CreateUiObject(list.Content()->Owner(), "Row");
            row.GetComponent<RectTransform>()->SetSizeDelta({1000, 200});
            row.AddComponent<Image>();
        }
        // The rows need a laid-out content height before a normalized position can mean half-way
        // down.
        rt.Frames(1);
        list.SetVerticalNormalizedPosition(0.5f);
        Render(rt);
        return rt.Ui().OffscreenRenderer().Stats().NodesVisited;
    };
    int small = visited(100), large = visited(10000);
    EXPECT_LT(large, 30);
    // Both row counts are even, so the middle of either list falls between two rows and the same
    // number of rows is in view. A visit count that grew with the list would differ here.
    EXPECT_EQ(small, large);
}

TEST(UiRender, WidgetsSceneScreenshotIsAPngOfTheScreenSize) {
    ui_test::UiRuntime rt(540, 960);
    BuildWidgetsScene(rt.Root());
    rt.Frames(3);
    std::string file = (rt.Dir / "widgets.png").string();
    rt.Ui().Screenshot(file);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    // PNG stores numbers high byte first. After the 8-byte signature and the 8 bytes of chunk
    // length and type, the width is at byte 16 and the height at byte 20.
    auto be32 = [&](int i) { return (head[i] << 24) | (head[i + 1] << 16) | (head[i + 2] << 8) | head[i + 3]; };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
    // The "Tap me" button is drawn in the accent colour where the rect says it is.
    GameObject* btn = engine::ObjectPath::Find(rt.Root(), "Canvas/Panels/Widgets/Scroll/Viewport/Content/Buttons/Button");
    ASSERT_NE(btn, nullptr);
    UiRect r = btn->GetComponent<RectTransform>()->ScreenRect();
    Pixels p = Render(rt);
    Color accent = UiPalette::ACCENT;
    const std::array<int, 3> accentRgb = {static_cast<int>(accent.r * 255 + 0.5f), static_cast<int>(accent.g * 255 + 0.5f),
                                          static_cast<int>(accent.b * 255 + 0.5f)};
    ExpectColor(p, static_cast<int>(r.x + 4), static_cast<int>(r.y + 4), accentRgb);
    // The file holds the same picture, top row first: the button is where the screen has it.
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(file);
    const engine::DecodeResult decoded = engine::PngCodec::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.Ok);
    // At steps four bytes per pixel, so the decoded picture can be sampled with it only if it has
    // four channels.
    ASSERT_EQ(decoded.Image.Channels, 4);
    ExpectColor({decoded.Image.Pixels, decoded.Image.Width, decoded.Image.Height}, static_cast<int>(r.x + 4), static_cast<int>(r.y + 4), accentRgb);
    // The tap uses the same rect as the colour checks, so input and drawing have to agree on where
    // the button is.
    rt.Tap(r.Center());
    EXPECT_EQ(btn->FindChild("Label")->GetComponent<Text>()->GetText(), "Tapped 1");
}

}  // namespace

namespace {

TEST(UiRender, ATranslucentNineSliceShowsNoSeamsAtScalesThatAreNotWhole) {
    // The last two sizes give scales near 0.479 and 0.678, which put the slice borders between
    // whole pixels.
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{517, 919}, Vec2{733, 1301}}) {
        SCOPED_TRACE(std::to_string(screen.x));
        ui_test::UiRuntime rt(static_cast<int>(screen.x), static_cast<int>(screen.y));
        auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");  // scaled to fit 1080 x 1920
        auto tex = engine::Texture::Create(16, 16, engine::TextureFormat::RGBA32);
        tex->SetPixels32(std::vector<engine::Color32>(16 * 16, {255, 255, 255, 255}));
        tex->Apply();
        auto sprite = engine::ui::Sprite::FromTexture(tex, "slices");
        sprite->Border = {6, 6, 6, 6};
        // Half opacity makes a bad seam visible: slices that overlap would blend twice and give
        // about 191 instead of 128, and a gap would show black.
        auto& o = Box(canvas, "Ring", {33.3f, 47.7f}, {601.1f, 411.3f}, {1, 1, 1, 0.5f});
        o.GetComponent<Image>()->SetSprite(sprite);
        const Pixels p = Render(rt);
        const UiRect r = o.GetComponent<RectTransform>()->ScreenRect();
        // Along a row and a column through the middle, over both seams of each.
        const int y = static_cast<int>(r.y + r.h / 2), x = static_cast<int>(r.x + r.w / 2);
        const int expected = p.At(x, y)[0];
        EXPECT_NEAR(expected, 128, 2);
        // The scan stays two pixels inside the rect, because the outer edge may cover a pixel only
        // in part. Within it the match has to be exact.
        for (int i = static_cast<int>(r.x) + 2; i < static_cast<int>(r.XMax()) - 2; ++i) ASSERT_EQ(p.At(i, y)[0], expected) << "x " << i;
        for (int j = static_cast<int>(r.y) + 2; j < static_cast<int>(r.YMax()) - 2; ++j) ASSERT_EQ(p.At(x, j)[0], expected) << "y " << j;
        engine::Texture::Destroy(tex);
    }
}

}  // namespace
