// Where a toast goes: as low as it can without covering a control, else above the
// bottom controls.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToastLayout.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"
#include "tests/ui/UiTestRuntime.h"

using engine::Vec2;
using engine::ui::LayOutToast;
using engine::ui::UiRect;

namespace {

constexpr Vec2 SCREEN{540, 960};

bool CoversAny(const UiRect& toast, const std::vector<UiRect>& controls) {
    for (const UiRect& c : controls)
        if (c.Overlaps(toast)) return true;
    return false;
}

TEST(ToastLayout, AToastSitsAsLowAsItCanWithoutCoveringAControlElseAboveTheBottomOnes) {
    const UiRect bottomButton{20, 12, 500, 65};
    const UiRect sideButton{400, 150, 120, 60};  // beside the toast's column: not in the way
    std::vector<UiRect> fullList;  // cards from under the title bar down to the buttons
    for (float y = 90; y < 880; y += 110) fullList.push_back({20, y, 500, 100});
    struct Case {
        const char* what;
        std::vector<UiRect> controls;
        float lowest;       // the toast's bottom is at least this
        bool coversNone;
    } cases[] = {
        {"nothing on screen", {}, 0, true},
        {"a row of buttons at the bottom", {bottomButton}, bottomButton.YMax(), true},
        {"two rows", {bottomButton, {20, 100, 500, 65}}, 165, true},
        {"a small button off to the side", {bottomButton, sideButton}, bottomButton.YMax(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UiRect r = LayOutToast("Copied", SCREEN, c.controls).Rect;
        EXPECT_GE(r.y, c.lowest);
        EXPECT_LT(r.y, SCREEN.y / 2) << "near the bottom";
        EXPECT_EQ(CoversAny(r, c.controls), !c.coversNone);
        EXPECT_NEAR(r.x + r.w / 2, SCREEN.x / 2, 0.5f) << "centred";
    }
    // No free band: above the bottom controls all the same, over the list.
    std::vector<UiRect> crowded = fullList;
    crowded.push_back(bottomButton);
    const UiRect r = LayOutToast("Copied", SCREEN, crowded).Rect;
    EXPECT_GE(r.y, bottomButton.YMax());
    EXPECT_LT(r.y, SCREEN.y / 4);
}

TEST(ToastLayout, ALongToastWrapsOntoAtMostThreeLinesInsideTheScreen) {
    const std::string longText(400, 'a');
    const auto box = LayOutToast("Check your connection, then press Download again. " + longText, SCREEN, {});
    EXPECT_LE(box.Text.Lines.size(), 3u);
    EXPECT_GE(box.Rect.x, 0);
    EXPECT_LE(box.Rect.XMax(), SCREEN.x);
}

TEST(ToastLayout, TheControlsToKeepClearOfAreTheOnesOnScreenInsideTheirMasks) {
    ui_test::UiRuntime rt(540, 960);
    auto& canvas = rt.MakeCanvas();
    auto& scroll = engine::ui::UiFactory::CreateScrollView(canvas, "List", true, 10);
    auto& sr = *scroll.Owner().GetComponent<engine::ui::RectTransform>();
    sr.SetAnchors({0, 0}, {1, 0});
    sr.SetPivot({0.5f, 0});
    sr.SetSizeDelta({0, 500});
    sr.SetAnchoredPosition({0, 200});  // screen y 200..700
    for (int i = 0; i < 200; ++i) {  // far more than show: only the ones in the viewport count
        auto& card = engine::ui::CreateUiObject(scroll.Content()->Owner(), "Card");
        card.AddComponent<engine::ui::LayoutElement>().PreferredHeight = 90;
        card.AddComponent<engine::ui::Image>();
        card.AddComponent<engine::ui::Button>();
    }
    auto& below = engine::ui::CreateUiObject(canvas, "Below");
    auto& br = *below.GetComponent<engine::ui::RectTransform>();
    br.SetAnchors({0.5f, 0}, {0.5f, 0});
    br.SetPivot({0.5f, 0});
    br.SetSizeDelta({400, 80});
    br.SetAnchoredPosition({0, 20});
    below.AddComponent<engine::ui::Image>();
    below.AddComponent<engine::ui::Button>();
    rt.Ui().UpdateCanvases();

    const std::vector<UiRect> controls = engine::ui::ToastObstacles(rt.Ui());
    ASSERT_GE(controls.size(), 6u);
    EXPECT_LE(controls.size(), 8u) << "five or six cards of 100 in a 500 high viewport, and the button below";
    for (const UiRect& c : controls) {
        const bool inList = c.y >= 200 - 0.5f && c.YMax() <= 700 + 0.5f;
        const bool isBelow = c.y >= 19.5f && c.YMax() <= 100.5f;
        EXPECT_TRUE(inList || isBelow) << c.x << " " << c.y << " " << c.w << " " << c.h;
    }
    // The toast finds no free band in the list: it sits between the button and the list.
    const UiRect toast = LayOutToast("Saved", {540, 960}, controls).Rect;
    EXPECT_GE(toast.y, 100);
    EXPECT_FALSE(CoversAny(toast, controls));
}

}  // namespace
