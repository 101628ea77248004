/*
 * Checks when routines run, wait and end, by starting small coroutines on a component and stepping
 * a headless runtime one frame at a time. The bodies report through pointers to locals of the
 * test, and the assertions compare those with frame counts. Sixty frames make one second, so a
 * wait in seconds has an exact frame on which it must end. Errors are observed through the log,
 * from an index taken before the action.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"

using testing_support::TestRuntime;

namespace {

class Host : public engine::Component {};

// The arguments are copied into the coroutine frame, but what they point to is not, so resumedAt
// and scene must stay alive for as long as the routine may resume.
engine::Routine WaitThenMark(double seconds, int64_t* resumedAt, engine::Scene* scene) {
    co_await engine::WaitSeconds{seconds};
    *resumedAt = scene->Clock().FrameCount();
}

}  // namespace

TEST(Routine, TwoAndAHalfSecondWaitResumes150FramesLater) {
    TestRuntime rt;
    auto& c = rt.Root().CreateChild("o").AddComponent<Host>();
    int64_t resumedAt = -1;
    rt.Frames(3);
    int64_t startFrame = rt.Scene().Clock().FrameCount();
    // 2.5 s at 60 frames per second is 150 frames. Running 149 and then 1 pins the exact frame;
    // the 3 frames before the start show that the wait counts from StartRoutine and not from frame
    // zero.
    c.StartRoutine(WaitThenMark(2.5, &resumedAt, &rt.Scene()));
    rt.Frames(149);
    EXPECT_EQ(resumedAt, -1);
    rt.Frames(1);
    EXPECT_EQ(resumedAt, startFrame + 150);
}

TEST(Routine, StopsOnDeactivationAndDestructionButNotOnDisable) {
    enum class Action { DisableComponent, DeactivateObject, DeactivateParent, DestroyObject };
    struct Case {
        Action action;
        bool resumes;
    };
    // Each case gets its own runtime, so a deactivated or destroyed object cannot affect the next
    // one.
    for (Case tc : {Case{Action::DisableComponent, true}, Case{Action::DeactivateObject, false},
                    Case{Action::DeactivateParent, false}, Case{Action::DestroyObject, false}}) {
        TestRuntime rt;
        auto& parent = rt.Root().CreateChild("p");
        auto& o = parent.CreateChild("o");
        auto& c = o.AddComponent<Host>();
        int64_t resumedAt = -1;
        c.StartRoutine(WaitThenMark(1.0, &resumedAt, &rt.Scene()));
        // Ten of the 60 frames of the wait pass first, so the action hits a routine that is
        // suspended midway.
        rt.Frames(10);
        switch (tc.action) {
        case Action::DisableComponent: c.SetEnabled(false); break;
        case Action::DeactivateObject: o.SetActive(false); break;
        case Action::DeactivateParent: parent.SetActive(false); break;
        case Action::DestroyObject: o.DestroyImmediate(); break;
        }
        // 10 + 60 frames is past the end of the 1-second wait, so a routine that survived has
        // resumed by now. The second 60 give a reactivated object the same chance to show a late
        // resume.
        rt.Frames(60);
        if (tc.action == Action::DeactivateObject) o.SetActive(true);  // never resumes, even reactivated
        rt.Frames(60);
        EXPECT_EQ(resumedAt != -1, tc.resumes) << static_cast<int>(tc.action);
    }
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    TestRuntime rt;
    auto& c = rt.Root().CreateChild("o", false).AddComponent<Host>();
    bool ran = false;
    // The lambda captures nothing and takes a pointer instead: captures live in the closure
    // object, while parameters are copied into the coroutine frame and do not depend on the
    // closure's lifetime.
    auto body = [](bool* ran) -> engine::Routine {
        *ran = true;
        co_return;
    };
    uint64_t mark = engine::Log::NextIndex();
    engine::RoutineHandle h = c.StartRoutine(body(&ran));
    EXPECT_FALSE(h);
    // Calling body only creates the routine. The flag staying false shows that the refusal comes
    // before its first statement.
    EXPECT_FALSE(ran);
    auto lines = engine::Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
}

TEST(Routine, BodyRunsAtOnceUntilItsFirstWaitAndPredicateIsTestedFromTheNextFrame) {
    TestRuntime rt;
    auto& c = rt.Root().CreateChild("o").AddComponent<Host>();
    std::vector<std::string> steps;
    int tests = 0;
    auto body = [](std::vector<std::string>* steps, int* tests) -> engine::Routine {
        steps->push_back("begin");
        // The predicate counts its own calls and turns true on the third, so tests tells how often
        // the scheduler has asked: 0 after the start, 2 after two frames, and the body ends in
        // frame 3.
        engine::WaitUntil third{[tests] { return ++*tests >= 3; }};
        co_await third;
        steps->push_back("end");
    };
    c.StartRoutine(body(&steps, &tests));
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    EXPECT_EQ(tests, 0);
    rt.Frames(2);
    EXPECT_EQ(tests, 2);
    rt.Frames(1);
    EXPECT_EQ(steps.back(), "end");
}

TEST(Routine, AnExceptionEndsOnlyThatRoutine) {
    TestRuntime rt;
    auto& c = rt.Root().CreateChild("o").AddComponent<Host>();
    int count = 0;
    auto failing = []() -> engine::Routine {
        // Waiting one frame first makes the throw happen inside the frame loop, next to the other
        // routine, and not inside StartRoutine.
        co_await engine::WaitFrame{};
        throw std::runtime_error("routine failed");
    };
    auto counting = [](int* n) -> engine::Routine {
        for (;;) {
            co_await engine::WaitFrame{};
            ++*n;
        }
    };
    c.StartRoutine(failing());
    c.StartRoutine(counting(&count));
    uint64_t mark = engine::Log::NextIndex();
    rt.Frames(5);
    EXPECT_EQ(count, 5);
    auto lines = engine::Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].Text.find("routine failed"), std::string::npos);
    // The failed routine is gone from the scheduler and the counting one is still there.
    EXPECT_EQ(rt.Scene().Routines().Count(), 1u);
}

TEST(Routine, StopByHandleAndStoppingItselfFromInside) {
    TestRuntime rt;
    auto& c = rt.Root().CreateChild("o").AddComponent<Host>();
    int n = 0;
    auto counting = [](int* n) -> engine::Routine {
        for (;;) {
            co_await engine::WaitFrame{};
            ++*n;
        }
    };
    engine::RoutineHandle h = c.StartRoutine(counting(&n));
    rt.Frames(2);
    c.StopRoutine(h);
    c.StopRoutine(h);  // no-op
    rt.Frames(2);
    // Four frames have run, but only the two before the stop were counted.
    EXPECT_EQ(n, 2);

    auto selfStopping = [](Host* c, int* n) -> engine::Routine {
        co_await engine::WaitFrame{};
        ++*n;
        // Stopping from inside does not cut the running body short: it goes on to its next
        // co_await and is not resumed from there, so the second increment is never reached and n
        // stays 1.
        c->StopAllRoutines();
        co_await engine::WaitFrame{};
        ++*n;
    };
    n = 0;
    c.StartRoutine(selfStopping(&c, &n));
    rt.Frames(3);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(rt.Scene().Routines().Count(), 0u);
}

TEST(Routine, AwaitsATaskAndGetsItsResult) {
    TestRuntime rt;
    auto& c = rt.Root().CreateChild("o").AddComponent<Host>();
    int got = 0;
    auto body = [](int* got) -> engine::Routine {
        engine::Task<int> work = engine::RunInBackground([] { return 42; });
        *got = co_await work;
    };
    c.StartRoutine(body(&got));
    EXPECT_TRUE(rt.Host->RunUntilIdle(5));
    // Frames for the routine to notice that the task is complete and store its result.
    rt.Frames(2);
    EXPECT_EQ(got, 42);
}
