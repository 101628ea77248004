/*
 * Steps a scene frame by frame to check three loading indicators: a fill image driven by a
 * routine, a slider that repeats while its object is shown, and a spinner turned by a tween. Each
 * test builds its own runtime, sets the component's reference field by hand, and reads the state
 * after a counted number of frames. The counts work out at 60 frames a second, so 75 frames stand
 * for 1.25 seconds.
 */
#include "TestRuntime.h"
#include "app/browse/LoadingScreen.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/look/LoadingAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiObject.h"

#include <gtest/gtest.h>

using testing_support::TestRuntime;

namespace {

/// Runs a routine the way the scene controller does: owned by another component.
class RoutineOwner : public engine::Component {};

}  // namespace

TEST(LoadingScreen, HalfFullAtOneAndAQuarterSecondsAndGoneAtTwoAndAHalf) {
    TestRuntime rt;
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");
    auto& screen = engine::ui::CreateStretched(canvas, "LoadingScreen");
    auto& fill = engine::ui::CreateStretched(screen, "Fill").AddComponent<engine::ui::Image>();
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillAmount(0);
    auto& loading = screen.AddComponent<app::LoadingScreen>();
    loading.imageFilledProgress = engine::Ref<engine::ui::Image>(&fill);
    auto& owner = rt.Root().CreateChild("Controller").AddComponent<RoutineOwner>();

    engine::RoutineHandle h = owner.StartRoutine(loading.StartAnimLoading());
    rt.Frames(75);
    // One frame moves the fill by 1/150, about 0.0067, so the tolerance allows the routine to be
    // one frame early or late but not two.
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.011f);
    EXPECT_TRUE(screen.ActiveSelf());
    rt.Frames(75);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    // Hiding the screen is not enough: the routine itself must have ended, or it would stay
    // registered with the scene.
    EXPECT_FALSE(rt.Scene().Routines().IsRunning(h));
}

TEST(LoadingScreenSource, LoopsWhileShownAndFinishesThePassUnderWayWhenHidden) {
    TestRuntime rt;
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");
    auto& busy = engine::ui::CreateStretched(canvas, "Busy");
    auto& slider = engine::ui::CreateUiObject(busy, "Slider").AddComponent<engine::ui::Slider>();
    auto& source = busy.AddComponent<app::LoadingScreenSource>();
    source.loadingSlider = engine::Ref<engine::ui::Slider>(&slider);

    source.LoadingScreenAnim();
    rt.Frames(150);  // one whole pass
    rt.Frames(30);
    EXPECT_GT(slider.Value(), 0.0f);
    EXPECT_LT(slider.Value(), 1.0f);  // a second pass is under way
    // Hidden about 30 frames into a 150-frame pass, so some 120 frames remain and the next step of
    // 150 covers them.
    busy.SetActive(false);
    rt.Frames(150);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);  // the current pass finished...
    rt.Frames(60);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);  // ...and no new one began
    // No tween may be left idling once the last pass is over.
    EXPECT_EQ(rt.Scene().Tweens().ActiveCount(), 0u);
}

TEST(LoadingAnimation, TurnsClockwiseOnceEveryThreeSecondsUntilEveryAnimationStops) {
    TestRuntime rt;
    auto& spinner = rt.Root().CreateChild("Spinner");
    spinner.AddComponent<app::LoadingAnimation>().animationTarget = engine::Ref<engine::GameObject>(&spinner);
    rt.Frames(1);    // start
    rt.Frames(45);   // a quarter turn
    // 45 frames are 0.75 s, a quarter of the three-second turn, and clockwise is a negative Z
    // angle. One frame turns 2 degrees, so a tolerance of 0.5 leaves no room for a frame too many
    // or too few.
    EXPECT_NEAR(spinner.LocalRotation().ZAngle(), -90.0f, 0.5f);
    rt.Frames(180);  // one more whole turn
    EXPECT_NEAR(spinner.LocalRotation().ZAngle(), -90.0f, 0.5f);
    rt.Scene().Tweens().KillAll();
    float stopped = spinner.LocalRotation().ZAngle();
    rt.Frames(60);
    // Compared exactly, since after KillAll nothing may write the rotation any more.
    EXPECT_EQ(spinner.LocalRotation().ZAngle(), stopped);
}

TEST(LoadingAnimation, AHiddenSpinnerRunsNoTweenAndTurnsAgainWhenShown) {
    TestRuntime rt;
    auto& holder = rt.Root().CreateChild("Loading");
    auto& spinner = holder.CreateChild("Spinner");
    spinner.AddComponent<app::LoadingAnimation>().animationTarget = engine::Ref<engine::GameObject>(&spinner);
    rt.Frames(10);
    ASSERT_EQ(rt.Scene().Tweens().ActiveCount(), 1u);

    // The parent is hidden, not the spinner itself, so the component has to react to its effective
    // visibility.
    holder.SetActive(false);  // a card off screen hides its content
    rt.Frames(1);
    EXPECT_EQ(rt.Scene().Tweens().ActiveCount(), 0u);

    holder.SetActive(true);
    const float shown = spinner.LocalRotation().ZAngle();
    // A quarter turn, so the angle cannot come back to the value it started from and hide the
    // movement.
    rt.Frames(45);
    // Exactly one tween: showing the spinner again must not stack a second on top of the first.
    EXPECT_EQ(rt.Scene().Tweens().ActiveCount(), 1u);
    EXPECT_NE(spinner.LocalRotation().ZAngle(), shown);
}
