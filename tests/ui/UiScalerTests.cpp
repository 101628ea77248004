// Canvas scaler and safe area.
#include <gtest/gtest.h>

#include "tests/ui/UiTestRuntime.h"

using engine::ui::Canvas;
using engine::ui::CanvasScaler;

namespace {

// Checks how the canvas scale follows the screen size and the match weight, when a changed weight
// takes effect, and how the safe area turns into anchors. Canvas size is the screen size divided
// by the scale, so the tests read either one. Changes to the weight or the screen are followed by
// a frame before the new size is expected.
TEST(UiScaler, MatchWeightBlendsWidthAndHeight) {
    struct Case { int W, H; float M; float Scale, CanvasWidth; };
    const Case cases[] = {
        {1080, 2400, 0, 1, 1080},
        {1080, 2400, 0.2f, 1.0456f, 1032.9f},
        {1080, 2400, 1, 1.25f, 864},
        {540, 960, 0, 0.5f, 1080},
        {540, 960, 1, 0.5f, 1080},
        {1440, 1920, 0.5f, 1.1547f, 1247.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " m=" << c.M);
        ui_test::UiRuntime rt(c.W, c.H);
        auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas", c.M);
        // The scale is (W / 1080)^(1 - m) * (H / 1920)^m. For 1080 x 2400 at 0.2 that is 1 *
        // 1.25^0.2 = 1.0456, and the width is 1080 / 1.0456 = 1032.9.
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), c.Scale, 1e-3);
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->Size().x, c.CanvasWidth, 0.1);
    }
}

TEST(UiScaler, NewWeightAppliesAtTheNextFrameCall) {
    ui_test::UiRuntime rt(1080, 2400);
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas", 0.2f);
    rt.Frames(1);
    auto* c = canvas.GetComponent<Canvas>();
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    rt.Ui().UpdateCanvases();
    EXPECT_NEAR(c->Size().x, 1032.9, 0.1);  // the same handler still sees the old weight
    rt.Frames(1);
    EXPECT_NEAR(c->Size().x, 864, 0.1);
}

TEST(UiScaler, ScreenResizeReachesStretchedChildrenAndSafeAreaGivesAnchors) {
    ui_test::UiRuntime rt(1080, 1920);
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas", 0);
    auto& panel = engine::ui::CreateStretched(canvas, "Panel");
    rt.Ui().SetScreenSize(540, 1200);
    rt.Frames(1);
    EXPECT_NEAR(rt.Rect(panel).Size().x, 1080, 1e-3);
    // Weight 0 looks at the width alone: 540 / 1080 = 0.5, so the height is 1200 / 0.5 = 2400.
    EXPECT_NEAR(rt.Rect(panel).Size().y, 2400, 1e-3);
    rt.Ui().SetSafeArea({0, 0, 540, 1160});  // 40 px notch at the top
    auto [min, max] = Canvas::SafeAreaAnchors(rt.Ui());
    EXPECT_FLOAT_EQ(min.y, 0);
    EXPECT_NEAR(max.y, 1160.0f / 1200.0f, 1e-6);
    EXPECT_FLOAT_EQ(max.x, 1);
}

}  // namespace

TEST(UiScaler, ALandscapeWeightKeepsThePortraitHeightOnceTheScreenIsWiderThanTall) {
    ui_test::UiRuntime rt(540, 960);
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas", 0.2f);
    canvas.GetComponent<CanvasScaler>()->LandscapeMatch = 1;
    auto* c = canvas.GetComponent<Canvas>();
    struct Case { int W, H; float Match, Height; };
    // At 1280 x 720 weight 1 gives scale 720 / 1920 = 0.375 and a height of 1920 units. The square
    // screen is not wider than tall, so it keeps 0.2, and its height of 0 skips the size check.
    for (const Case k : {Case{540, 960, 0.2f, 1920}, {1280, 720, 1, 1920}, {3840, 2160, 1, 1920}, {1000, 1000, 0.2f, 0}}) {
        rt.Ui().SetScreenSize(k.W, k.H);
        rt.Frames(1);
        EXPECT_FLOAT_EQ(canvas.GetComponent<CanvasScaler>()->EffectiveMatch(), k.Match) << k.W << "x" << k.H;
        if (k.Height > 0) { EXPECT_NEAR(c->Size().y, k.Height, 0.5) << k.W << "x" << k.H; }
    }
    EXPECT_FLOAT_EQ(canvas.GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 0.2f);  // the weight set stays
}
