// Pointer routing: topmost raycast target, blockers, disabled and covered buttons,
// canvas groups, sibling order, the pointer relay.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "tests/ui/UiTestRuntime.h"

using namespace engine::ui;
using engine::GameObject;

namespace {

// One counted button of 300 x 100 in the middle of the canvas, with Tap aimed at its centre.
// Whatever a test adds to the canvas afterwards is a later sibling and so lies above the button.
struct TapFixture {
    ui_test::UiRuntime Rt;
    GameObject* Canvas;
    GameObject* Btn;
    Button* Button_;
    int Clicks = 0;
    TapFixture() {
        Canvas = &Rt.MakeCanvas();
        Btn = &engine::ui::CreateUiObject(*Canvas, "Btn");
        Rt.Rect(*Btn).SetSizeDelta({300, 100});
        Btn->AddComponent<Image>();
        Button_ = &Btn->AddComponent<Button>();
        Button_->AddListener([this] { ++Clicks; });
    }
    // The cover's image has zero alpha, so it cannot be seen but still takes raycasts. Without
    // fullScreen it keeps its default place in the middle, which is over the tap point.
    GameObject& Cover(const char* name, bool fullScreen) {
        auto& o = fullScreen ? engine::ui::CreateStretched(*Canvas, name) : engine::ui::CreateUiObject(*Canvas, name);
        o.AddComponent<Image>().SetColor({0, 0, 0, 0});
        return o;
    }
    void Tap() { Rt.Tap({540, 960}); }
};

TEST(UiEvents, TapReachesTheButtonAndTheLabelAboveItPassesItOn) {
    TapFixture f;
    auto& label = engine::ui::CreateStretched(*f.Btn, "Label");
    label.AddComponent<Image>();  // a child graphic without handlers
    f.Tap();
    EXPECT_EQ(f.Clicks, 1);
    // The label is what the ray hits, but it has no handlers, so the press climbs to its parent.
    // Hit and press target are therefore different objects.
    EXPECT_EQ(f.Rt.Events().LastHit(), &label);
    EXPECT_EQ(f.Rt.Events().LastPressTarget(), f.Btn);
}

TEST(UiEvents, RoutingTable) {
    // Each setup changes one thing about the same fixture, built anew for each row so that covers
    // and groups do not pile up.
    enum Setup { TransparentBlocker, DisabledButton, CoveredBySibling, MovedToFront, GroupNotInteractable, GroupNoRaycasts, InactiveBlocker, ReleasedOutside };
    struct Case { const char* Name; Setup S; int Clicks; };
    const Case cases[] = {
        {"a transparent full-screen blocker takes the touch", TransparentBlocker, 0},
        {"a disabled button takes it without a click", DisabledButton, 0},
        {"a later sibling over the button takes it", CoveredBySibling, 0},
        {"moved to the end of the drawing order, the button wins", MovedToFront, 1},
        {"a non-interactable group disables the button", GroupNotInteractable, 0},
        {"a group that does not block raycasts lets it through", GroupNoRaycasts, 1},
        {"an inactive blocker is no blocker", InactiveBlocker, 1},
        {"released outside, no click", ReleasedOutside, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TapFixture f;
        switch (c.S) {
        case TransparentBlocker: f.Cover("Blocker", true); break;
        case DisabledButton: f.Button_->SetInteractable(false); break;
        case CoveredBySibling: f.Cover("Cover", false); break;
        // The cover is the same as in the row before. Moving the button behind it in sibling order
        // puts the button on top, and that alone turns 0 clicks into 1.
        case MovedToFront: f.Cover("Cover", false); f.Btn->SetAsLastSibling(); break;
        // The group sits on the canvas, an ancestor of the button, so its setting has to reach
        // down the tree.
        case GroupNotInteractable: f.Canvas->AddComponent<CanvasGroup>().SetInteractable(false); break;
        case GroupNoRaycasts: f.Cover("Blocker", true).AddComponent<CanvasGroup>().SetBlocksRaycasts(false); break;
        case InactiveBlocker: f.Cover("Blocker", true).SetActive(false); break;
        case ReleasedOutside: break;
        }
        if (c.S == ReleasedOutside) {
            // The press lands on the button, but the release is 540 units higher, far outside its
            // 100 units of height. A click needs both on the same control.
            f.Rt.Events().PointerDown({540, 960});
            f.Rt.Events().PointerUp({540, 1500});
        } else {
            f.Tap();
        }
        EXPECT_EQ(f.Clicks, c.Clicks);
    }
}

TEST(UiEvents, QueuedInputIsDispatchedInTheInputPhaseAndHandlerErrorsAreContained) {
    TapFixture f;
    // Added after the counting listener, so the click is counted before this one throws.
    // Button::Invoke lets the error out to its caller; here the frame has to absorb it.
    f.Button_->AddListener([] { throw std::runtime_error("listener failed"); });
    f.Rt.Events().QueuePointerDown({540, 960});
    f.Rt.Events().QueuePointerUp({540, 960});
    // Queueing by itself runs no handler. The press and the release both wait for the next frame
    // and are handled in that one frame.
    EXPECT_EQ(f.Clicks, 0);
    f.Rt.Frames(1);
    EXPECT_EQ(f.Clicks, 1);
    f.Rt.Frames(1);  // the app goes on
}

TEST(UiEvents, RelayPassesDownAndUpOn) {
    TapFixture f;
    // The relay shares an object with the button, and both handle the same press. Neither may use
    // it up, or one of the counts below would stay at 0.
    auto& relay = f.Btn->AddComponent<PointerEventRelay>();
    int downs = 0, ups = 0;
    auto c1 = relay.OnDown.Subscribe([&](const PointerData&) { ++downs; });
    auto c2 = relay.OnUp.Subscribe([&](const PointerData&) { ++ups; });
    f.Tap();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(f.Clicks, 1);  // the button on the same object still clicks
}

}  // namespace
