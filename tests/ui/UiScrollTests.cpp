// Scroll view: normalized position both ways, value-changed once per frame, inertia,
// elastic edges, dragging through the event system.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiTestRuntime.h"

using engine::Vec2;
using engine::ui::ScrollRect;

namespace {

// Sets up a 1000 x 1000 viewport on a 1000 x 2000 canvas, with content hung from the viewport's
// top left corner. The default content is 3000 high, so 2000 of it is hidden: ContentY() is 0 with
// the top shown and 2000 with the bottom shown.
struct ScrollFixture {
    ui_test::UiRuntime Rt{1000, 2000};
    engine::GameObject* View = nullptr;
    engine::GameObject* Content = nullptr;
    ScrollRect* Scroll = nullptr;
    int Events = 0;

    ScrollFixture(Vec2 contentSize = {1000, 3000}, bool vertical = true) {
        auto& canvas = Rt.MakeCanvas();
        View = &engine::ui::CreateUiObject(canvas, "Scroll");
        auto& v = Rt.Rect(*View);
        v.SetSizeDelta({1000, 1000});
        View->AddComponent<engine::ui::Image>().SetColor({1, 1, 1, 1});
        View->AddComponent<engine::ui::RectMask>();
        Content = &engine::ui::CreateUiObject(*View, "Content");
        auto& c = Rt.Rect(*Content);
        // Anchor and pivot both sit on the top left corner, so the anchored position is the plain
        // offset between the two top left corners. Y points up: moving down the list raises the
        // content and makes y grow.
        c.SetAnchors({0, 1}, {0, 1});
        c.SetPivot(vertical ? Vec2{0, 1} : Vec2{0, 1});
        c.SetSizeDelta(contentSize);
        c.SetAnchoredPosition({0, 0});
        Scroll = &View->AddComponent<ScrollRect>();
        Scroll->SetContent(&c);
        Scroll->Vertical = vertical;
        Scroll->Horizontal = !vertical;
        // The listener holds a pointer to this fixture, so the fixture has to stay where it was
        // built.
        Scroll->AddListener([this](Vec2) { ++Events; });
        // Events raised while the first frames settle the layout are dropped by the reset below,
        // so a test counts from zero.
        Rt.Frames(2);
        Events = 0;
    }
    float ContentY() { return Rt.Rect(*Content).AnchoredPosition().y; }
};

TEST(UiScroll, NormalizedPositionBothWaysAndOneEventPerFrame) {
    ScrollFixture f;
    EXPECT_NEAR(f.Scroll->VerticalNormalizedPosition(), 1, 1e-5);  // top shown
    // The velocity is there to be cleared: if the setter left it, inertia would carry the content
    // away from the position just set.
    f.Scroll->SetVelocity({0, 300});
    f.Scroll->SetVerticalNormalizedPosition(0);
    // 3000 of content less 1000 of view leaves 2000 to scroll. Position 1 is the top and 0 the
    // bottom, so y = (1 - 0) * 2000.
    EXPECT_NEAR(f.ContentY(), 2000, 1e-3);
    EXPECT_EQ(f.Scroll->Velocity().y, 0);
    EXPECT_NEAR(f.Scroll->VerticalNormalizedPosition(), 0, 1e-5);
    EXPECT_EQ(f.Events, 0);  // raised in the late frame, not in the setter
    f.Rt.Frames(1);
    EXPECT_EQ(f.Events, 1);
    // The content is already at 0, so nothing moves and the count has to stay at 1.
    f.Scroll->SetVerticalNormalizedPosition(0);
    f.Rt.Frames(1);
    EXPECT_EQ(f.Events, 1);
    f.Scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(f.ContentY(), 1000, 1e-3);
}

TEST(UiScroll, HorizontalNormalizedPositionRunsLeftToRight) {
    ScrollFixture f({4000, 1000}, false);
    EXPECT_NEAR(f.Scroll->HorizontalNormalizedPosition(), 0, 1e-5);
    f.Scroll->SetHorizontalNormalizedPosition(1);
    // 4000 - 1000 = 3000 is hidden, and showing the right end pulls the content left, hence the
    // minus sign.
    EXPECT_NEAR(f.Rt.Rect(*f.Content).AnchoredPosition().x, -3000, 1e-3);
    EXPECT_NEAR(f.Scroll->HorizontalNormalizedPosition(), 1, 1e-5);
}

TEST(UiScroll, InertiaKeepsAbout13PercentAfterOneSecond) {
    ScrollFixture f;
    // Starts at y = (1 - 0.8) * 2000 = 400, which leaves 1600 below, so the glide ends well before
    // the bottom edge could slow it.
    f.Scroll->SetVerticalNormalizedPosition(0.8f);
    f.Rt.Frames(1);
    f.Scroll->SetVelocity({0, 1000});
    f.Rt.Frames(60);
    // 60 frames make one second, in which the speed falls to 0.135 of its start: 1000 * 0.135 =
    // 135.
    EXPECT_NEAR(f.Scroll->Velocity().y, 135, 2);
    EXPECT_GT(f.ContentY(), 400 + 350);
}

TEST(UiScroll, ElasticEdgeSpringsBackWithoutOvershoot) {
    ScrollFixture f;
    auto& c = f.Rt.Rect(*f.Content);
    c.SetAnchoredPosition({0, -300});  // pulled down past the top
    float last = -300;
    for (int i = 0; i < 60; ++i) {
        f.Rt.Frames(1);
        // Checked frame by frame: the content may only rise towards 0 and not pass it. A look at
        // the final value alone would miss a swing past the edge that had settled again.
        EXPECT_GE(f.ContentY(), last - 1e-3);
        EXPECT_LE(f.ContentY(), 0 + 1e-3);
        last = f.ContentY();
    }
    EXPECT_NEAR(f.ContentY(), 0, 0.5);
}

TEST(UiScroll, DragOnAButtonGoesToTheScrollViewAndCancelsTheClick) {
    ScrollFixture f;
    auto& btn = engine::ui::CreateUiObject(*f.Content, "Btn");
    auto& r = f.Rt.Rect(btn);
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta({1000, 300});
    btn.AddComponent<engine::ui::Image>();
    int clicks = 0;
    btn.AddComponent<engine::ui::Button>().AddListener([&] { ++clicks; });
    auto& ev = f.Rt.Events();
    // Viewport: screen y 500..1500; the button covers its top 300 px.
    ev.PointerDown({500, 1400});
    ev.PointerMove({500, 1405});  // under the threshold
    // Past the threshold the drag belongs to the scroll view, although the press landed on the
    // button, and the button loses its click.
    ev.PointerMove({500, 1600});
    f.Rt.Frames(1);
    ev.PointerUp({500, 1600});
    EXPECT_EQ(clicks, 0);
    // The way is measured from the press, 1600 - 1400 = 200, with the small first move included.
    // No frame runs after the release, so inertia has not added to it.
    EXPECT_NEAR(f.ContentY(), 200, 1e-3);
    // A plain tap still clicks.
    f.Rt.Tap({500, 1450});
    // With the content 200 up, the button spans screen y 1400 to 1700, so 1450 still hits its
    // visible part.
    EXPECT_EQ(clicks, 1);
}

TEST(UiScroll, TheFingerThatBeganTheDragLeadsItAndASecondOneIsIgnored) {
    ScrollFixture f;
    auto& ev = f.Rt.Events();
    ev.PointerDown({500, 900}, 0);
    ev.PointerMove({500, 1000}, 0);
    EXPECT_NEAR(f.ContentY(), 100, 1e-3);
    // A second finger lands far from the first and drags: the content stays with the first.
    ev.PointerDown({500, 600}, 1);
    ev.PointerMove({500, 650}, 1);
    // Followed, this finger would add 800 - 600 = 200 to the content position.
    ev.PointerMove({500, 800}, 1);
    EXPECT_NEAR(f.ContentY(), 100, 1e-3);
    ev.PointerUp({500, 800}, 1);
    EXPECT_TRUE(f.Scroll->IsDragging());
    ev.PointerMove({500, 1100}, 0);
    // Still counted from the first finger's own press: 1100 - 900 = 200.
    EXPECT_NEAR(f.ContentY(), 200, 1e-3);
    ev.PointerUp({500, 1100}, 0);
    EXPECT_FALSE(f.Scroll->IsDragging());
}

TEST(UiScroll, ElasticDragPastTheEdgeIsRubberBanded) {
    ScrollFixture f;
    auto& ev = f.Rt.Events();
    ev.PointerDown({500, 1000});
    ev.PointerMove({500, 600});  // 400 down, past the top edge
    // Read before a frame runs, so the spring has not pulled it back yet. 400 * 0.55 / 1000 = 0.22
    // and 1 - 1 / 1.22 is about 0.18, so a 400 drag shows as roughly -180.
    float y = f.ContentY();
    // o = -400 over a 1000 view: (1 - 1/(0.22 + 1)) * 1000
    EXPECT_NEAR(y, -(1 - 1 / (400 * 0.55f / 1000 + 1)) * 1000, 0.5);
    ev.PointerUp({500, 600});
}

TEST(UiScroll, ACarouselInsideAListKeepsSidewaysDragsAndPassesUpAndDownOnes) {
    ScrollFixture f;
    auto& carousel = engine::ui::CreateUiObject(*f.Content, "Carousel");
    auto& crt = f.Rt.Rect(carousel);
    crt.SetAnchors({0, 1}, {0, 1});
    crt.SetPivot({0, 1});
    crt.SetSizeDelta({1000, 400});
    carousel.AddComponent<engine::ui::Image>();
    auto& strip = engine::ui::CreateUiObject(carousel, "Strip");
    auto& srt = f.Rt.Rect(strip);
    srt.SetAnchors({0, 0}, {0, 1});
    srt.SetPivot({0, 0.5f});
    // 3000 wide in a 1000 wide carousel leaves 2000 to scroll sideways, so the drag of 300 below
    // stays clear of the elastic edge.
    srt.SetSizeDelta({3000, 0});
    auto& side = carousel.AddComponent<ScrollRect>();
    side.SetContent(&srt);
    side.Horizontal = true;
    side.Vertical = false;
    auto& ev = f.Rt.Events();
    // Carousel: screen y 1100..1500.
    ev.PointerDown({800, 1300});
    // 300 sideways against 10 up: the carousel keeps the drag and the list stays at 0.
    ev.PointerMove({500, 1310});
    ev.PointerUp({500, 1310});
    EXPECT_NEAR(srt.AnchoredPosition().x, -300, 1e-3);
    EXPECT_NEAR(f.ContentY(), 0, 1e-3);
    ev.PointerDown({500, 1200});
    // 250 up against 10 sideways: the press is on the carousel, but the drag goes to the list
    // around it and the strip keeps its -300.
    ev.PointerMove({510, 1450});
    ev.PointerUp({510, 1450});
    EXPECT_NEAR(f.ContentY(), 250, 1e-3);
    EXPECT_NEAR(srt.AnchoredPosition().x, -300, 1e-3);
}

}  // namespace

TEST(UiScroll, AWheelNotchGlidesItsWholeStepAndStopsAtTheEdgeWithoutABounce) {
    ScrollFixture f;
    f.Scroll->ScrollSensitivity = 150;  // one row a notch
    f.Rt.Events().Scroll({500, 1000}, {0, -1});  // down one notch
    f.Rt.Frames(1);
    const float afterOne = f.ContentY();
    EXPECT_GT(afterOne, 0);
    EXPECT_LT(afterOne, 150);  // not at once
    f.Rt.Frames(60);
    EXPECT_NEAR(f.ContentY(), 150, 1e-3);
    // Nothing is left of the wheel's way, so the glide has ended and is not just slow.
    EXPECT_EQ(f.Scroll->WheelLeft(), Vec2{});
    // Notches in a row add up; past the end the way is cut at the edge.
    for (int i = 0; i < 20; ++i) f.Rt.Events().Scroll({500, 1000}, {0, -1});
    // 20 notches ask for 20 * 150 = 3000 from y = 150, past the end at 2000. The highest value
    // seen is kept because a bounce could be over by the last frame.
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        f.Rt.Frames(1);
        highest = std::max(highest, f.ContentY());
    }
    EXPECT_NEAR(f.ContentY(), 2000, 1e-3);
    EXPECT_LE(highest, 2000 + 1e-3);
}
