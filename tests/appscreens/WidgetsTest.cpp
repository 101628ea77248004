/*
 * Exercises four small UI components: safe-area anchors, the canvas scaler's match value, a yes/no
 * popup and buttons that swap sprites within a group. The anchor test calls a pure function with
 * numbers. The others build real objects on a canvas and drive them through activation and button
 * clicks, and where activation matters the object is switched off first, so that the component's
 * fields are set before it wakes.
 */
#include "UiTestRuntime.h"
#include "app/browse/AnyObjSafeArea.h"
#include "app/browse/ScalerMatchController.h"
#include "app/browse/ToggleButtonSpriteSwap.h"
#include "app/look/PopupRewardedToInstall.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <optional>

using engine::GameObject;
namespace ui = engine::ui;

TEST(SafeArea, ATopNotchMovesOnlyTheTopAnchor) {
    // The safe rectangle is x, y, width and height. It ends at 2320 of 2400 pixels, so the 80
    // missing at the top lower the upper anchor.
    auto [min, max] = app::AnyObjSafeArea::AnchorsFor({0, 0, 1080, 2320}, {1080, 2400});
    EXPECT_FLOAT_EQ(min.x, 0);
    EXPECT_FLOAT_EQ(min.y, 0);
    EXPECT_FLOAT_EQ(max.x, 1);
    EXPECT_FLOAT_EQ(max.y, (2400.0f - 80) / 2400);
    // Insets on every side: the left edge is at 60 and the right at 60 + 960 = 1020, and both are
    // applied. The 40 pixels at the bottom are ignored.
    auto [smin, smax] = app::AnyObjSafeArea::AnchorsFor({60, 40, 960, 2300}, {1080, 2400});
    EXPECT_FLOAT_EQ(smin.x, 60.0f / 1080);
    EXPECT_FLOAT_EQ(smin.y, 0) << "the bottom stays at the bottom of the screen";
    EXPECT_FLOAT_EQ(smax.x, 1020.0f / 1080);
}

TEST(ScalerMatch, SetsTheMatchAndOnLeavingPutsTheFixedWeightNotTheOneItFound) {
    // Runs once with a leave weight and once without one, each time on a fresh runtime so that no
    // scaler state carries over.
    for (const std::optional<float> leave : {std::optional<float>{0.2f}, std::optional<float>{}}) {
        ui_test::UiRuntime rt;
        GameObject& canvas = rt.MakeCanvas();
        auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
        scaler->SetMatchWidthOrHeight(1);  // as whoever opens the screen sets it first
        GameObject& panel = ui::CreateStretched(canvas, "Panel");
        panel.SetActive(false);
        auto& match = panel.AddComponent<app::ScalerMatchController>();
        match.match = 1;
        match.leaveMatch = leave;
        panel.SetActive(true);
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);
        panel.SetActive(false);
        // The scaler was at 1 before the panel opened, so 0.2 shows that the fixed weight is used
        // and nothing is restored. Without a weight the value is left alone.
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), leave ? 0.2f : 1) << leave.has_value();
    }
}

TEST(QuestionPopup, YesRunsTheCallbackOnceAndNoOnlyCloses) {
    ui_test::UiRuntime rt;
    GameObject& canvas = rt.MakeCanvas();
    GameObject& popup = ui::CreateStretched(canvas, "Popup");
    popup.SetActive(false);
    auto& yes = ui::CreateUiObject(popup, "Yes").AddComponent<ui::Button>();
    auto& no = ui::CreateUiObject(popup, "No").AddComponent<ui::Button>();
    auto& component = popup.AddComponent<app::PopupRewardedToInstall>();
    component.yesButton = engine::Ref<ui::Button>(&yes);
    component.noButton = engine::Ref<ui::Button>(&no);
    // The first activation is the set-up step: it publishes Instance and hides the popup again, so
    // Open is what really shows it.
    popup.SetActive(true);
    EXPECT_FALSE(popup.ActiveSelf()) << "hides itself when created";
    EXPECT_EQ(app::PopupRewardedToInstall::Instance, &component);

    int yesCount = 0;
    component.Open([&] { ++yesCount; });
    EXPECT_TRUE(popup.ActiveSelf());
    no.Invoke();
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(yesCount, 0);

    component.Open([&] { ++yesCount; });
    component.Open([&] { yesCount += 10; });  // a second open replaces the first callback
    yes.Invoke();
    EXPECT_FALSE(popup.ActiveSelf());
    // The two callbacks add different amounts to tell the outcomes apart: 1 would mean the first
    // ran, 11 both, and 10 only the second.
    EXPECT_EQ(yesCount, 10);
}

TEST(ToggleSpriteSwap, AClickSelectsInItsGroupAndLeavesOtherGroupsAlone) {
    ui_test::UiRuntime rt;
    GameObject& canvas = rt.MakeCanvas();
    auto selected = std::make_shared<ui::Sprite>();
    auto deselected = std::make_shared<ui::Sprite>();
    // A third sprite, so that a button nobody has touched can be told from one that was
    // deselected.
    auto original = std::make_shared<ui::Sprite>();
    auto make = [&](const std::string& name, const std::string& key) -> ui::Button& {
        GameObject& o = ui::CreateUiObject(canvas, name);
        o.AddComponent<ui::Image>().SetSprite(original);
        auto& b = o.AddComponent<ui::Button>();
        auto& swap = o.AddComponent<app::ToggleButtonSpriteSwap>();
        swap.groupKey = key;
        swap.spriteOnSelect = selected;
        swap.spriteOnDeelect = deselected;
        return b;
    };
    ui::Button& a1 = make("A1", "A");
    ui::Button& a2 = make("A2", "A");
    ui::Button& b1 = make("B1", "B");
    rt.Frames(1);
    auto sprite = [](ui::Button& b) { return b.Owner().GetComponent<ui::Image>()->GetSprite(); };
    a1.Invoke();
    EXPECT_EQ(sprite(a1), selected);
    // This button was never clicked, yet it changes from its original sprite: a selection repaints
    // the whole group, not just the previous choice.
    EXPECT_EQ(sprite(a2), deselected);
    EXPECT_EQ(sprite(b1), original);
    a2.Invoke();
    EXPECT_EQ(sprite(a1), deselected);
    EXPECT_EQ(sprite(a2), selected);
}
