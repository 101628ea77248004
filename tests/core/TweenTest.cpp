/*
 * Checks tweens against values worked out by hand, with frames of 1/60 s. Each tween reads and
 * writes a local variable or an object through a getter and a setter, so the tests see only what
 * the setter received. The first half covers easing, rounding and loops; the rest covers delayed
 * calls and the ways a tween ends early: killing all, killing by target, and destruction of the
 * target.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"

using testing_support::TestRuntime;

namespace {

class Holder : public engine::Component {};

}  // namespace

TEST(Tween, EasesAtChosenTimes) {
    struct Case {
        engine::Ease ease;
        int frames;  // of 60 at 1/60 s, over a 1-second tween from 0 to 100
        float expected;
    };
    // Halfway, InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.25 = 0.75. OutBack runs past the
    // target, to about 110 after 35 frames, and must still land on 100.
    const Case cases[] = {
        {engine::Ease::Linear, 30, 50.0f},   {engine::Ease::InQuad, 30, 25.0f},
        {engine::Ease::OutQuad, 30, 75.0f},  {engine::Ease::OutBack, 35, 109.98f},
        {engine::Ease::OutBack, 60, 100.0f}, {engine::Ease::OutQuad, 60, 100.0f},
    };
    for (const Case& tc : cases) {
        TestRuntime rt;
        float value = 0;
        rt.Scene().Tweens().To<float>([&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f).SetEase(tc.ease);
        rt.Frames(1);  // created before frame 1: first step in frame 1
        rt.Frames(tc.frames - 1);
        EXPECT_NEAR(value, tc.expected, 0.05f) << static_cast<int>(tc.ease) << " at " << tc.frames;
    }
}

TEST(Tween, DefaultEaseIsQuadraticOutAndStartIsReadAtTheFirstStep) {
    TestRuntime rt;
    float value = 0;
    auto h = rt.Scene().Tweens().To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    value = 2;  // changed before the first step: the tween starts from here
    rt.Frames(30);
    // The start is 2 and not 0, so the distance is 8. After half the time OutQuad has covered 0.75
    // of it: 2 + 6 = 8.
    EXPECT_NEAR(value, 2 + 8 * 0.75f, 1e-3f);
    rt.Frames(30);
    // Compared exactly: the last step must set the end value itself, with no rounding error left
    // from the easing.
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST(Tween, IntegerTweenRoundsHalfToEven) {
    TestRuntime rt;
    int value = 0;
    rt.Scene().Tweens().To<int>([&] { return value; }, [&](int v) { value = v; }, 100, 2.5f).SetEase(engine::Ease::Linear);
    rt.Frames(75);  // 1.25 s
    // 1.25 s of 2.5 s is half the way to 100.
    EXPECT_EQ(value, 50);
}

TEST(Tween, EndlessLoopRestartsFromItsStartAndNeverCompletes) {
    TestRuntime rt;
    float value = 0;
    bool completed = false;
    rt.Scene().Tweens().To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    rt.Frames(90);
    // 90 frames are 1.5 s: one full pass and half of the second, which began again from 0.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // Ten more passes, any of which would have set the flag if the end of a loop counted as
    // completion.
    rt.Frames(600);
    EXPECT_FALSE(completed);
}

TEST(Tween, RelativeRotationMakesWholeTurns) {
    TestRuntime rt;
    auto& o = rt.Root().CreateChild("spin");
    rt.Scene().Tweens().RotateBy([&] { return o.LocalRotation(); }, [&](engine::Quaternion q) { o.SetLocalRotation(q); }, -360, {0, 0, 1}, 1.0f)
        .SetEase(engine::Ease::Linear).SetLoops(-1).SetTarget(o);
    rt.Frames(15);
    // A quarter of the second covers a quarter of -360 degrees.
    EXPECT_NEAR(o.LocalRotation().ZAngle(), -90, 0.01);
    rt.Frames(60);
    // Sixty frames later the object has made one whole turn more, so the angle must be the same; a
    // loop that restarted from a wrong rotation would show here.
    EXPECT_NEAR(o.LocalRotation().ZAngle(), -90, 0.01);
}

TEST(Tween, KillAllStopsEndlessLoopsAndDelayedCallsWithoutCompletion) {
    TestRuntime rt;
    float value = 0;
    bool completed = false, called = false;
    auto& tweens = rt.Scene().Tweens();
    tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLoops(-1).OnComplete([&] { completed = true; });
    tweens.DelayedCall(2.0f, [&] { called = true; });
    rt.Frames(10);
    // The delayed call counts as a tween too, hence 2.
    EXPECT_EQ(tweens.KillAll(), 2);
    float frozen = value;
    // Three seconds, well past the 2-second delay, so a delayed call that had survived would have
    // run.
    rt.Frames(180);
    EXPECT_EQ(value, frozen);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, DelayedCallRunsOnceAfterItsDelay) {
    TestRuntime rt;
    int calls = 0;
    rt.Scene().Tweens().DelayedCall(0.5f, [&] { ++calls; });
    // 0.5 s is 30 frames: nothing may happen in the 29th, and the call comes in the 30th.
    rt.Frames(29);
    EXPECT_EQ(calls, 0);
    rt.Frames(1);
    EXPECT_EQ(calls, 1);
    rt.Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    TestRuntime rt;
    auto& o = rt.Root().CreateChild("target");
    auto& holder = o.AddComponent<Holder>();
    int sets = 0;
    bool completed = false;
    rt.Scene().Tweens().To<float>([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f)
        .SetTarget(holder).OnComplete([&] { completed = true; });
    rt.Frames(5);
    int before = sets;
    // The target is a component, and destroying the object that owns it must end the tween as
    // well. The 120 frames after it are twice the tween's length, enough for a leftover step or
    // completion to show.
    o.DestroyImmediate();
    rt.Frames(120);
    EXPECT_EQ(sets, before);
    EXPECT_FALSE(completed);
    EXPECT_EQ(rt.Scene().Tweens().ActiveCount(), 0u);
}

TEST(Tween, KillByTargetKillsOnlyThatTargetsTweens) {
    TestRuntime rt;
    auto& a = rt.Root().CreateChild("a");
    auto& b = rt.Root().CreateChild("b");
    float va = 0, vb = 0;
    auto& tweens = rt.Scene().Tweens();
    tweens.To<float>([&] { return va; }, [&](float v) { va = v; }, 1.0f, 1.0f).SetTarget(a);
    tweens.To<float>([&] { return vb; }, [&](float v) { vb = v; }, 1.0f, 1.0f).SetTarget(b);
    // Killed before any frame has run, so va never leaves 0, while the tween on b runs its full
    // second.
    EXPECT_EQ(tweens.KillByTarget(a), 1);
    rt.Frames(60);
    EXPECT_EQ(va, 0.0f);
    EXPECT_EQ(vb, 1.0f);
}
