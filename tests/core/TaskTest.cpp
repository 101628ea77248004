/*
 * Checks tasks: on which thread and in which frame an awaiting coroutine continues, how faults
 * travel, and what happens to coroutines still suspended at shutdown. Background work or a
 * completion source finishes a task, and its continuation goes through the runtime's queue, which
 * is pumped by frames. That is why the tests step the host before they look at a result. Awaiting
 * a finished task needs no pump.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestRuntime.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"

using testing_support::TestRuntime;

namespace {

engine::Task<int> AddOneLater(engine::Task<int> input, std::thread::id* resumedOn) {
    int v = co_await input;
    *resumedOn = std::this_thread::get_id();
    co_return v + 1;
}

// The await comes first so that the exception can arise in a resumed coroutine and not just in the
// initial call.
engine::Task<> Failing() {
    engine::Task<int> work = engine::RunInBackground([] { return 0; });
    co_await work;
    throw std::runtime_error("task failed");
}

}  // namespace

TEST(Task, ContinuationAfterBackgroundWorkRunsOnTheMainThread) {
    TestRuntime rt;
    std::thread::id resumedOn;
    auto work = engine::RunInBackground([] {
        // Keeps the work busy long enough for the check below to see the task unfinished.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 1;
    });
    auto task = AddOneLater(work, &resumedOn);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(rt.Host->RunUntilIdle(5));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 2);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Task, AwaitingACompletedTaskContinuesSynchronously) {
    TestRuntime rt;
    std::thread::id resumedOn;
    auto task = AddOneLater(engine::Task<int>::FromResult(4), &resumedOn);
    // No frame has been run: the whole coroutine finished inside the call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

TEST(Task, AFaultedTaskCountsAsCompletedAndRethrowsWhenAwaited) {
    TestRuntime rt;
    auto failing = Failing();
    failing.Observe();
    EXPECT_TRUE(rt.Host->RunUntilIdle(5));
    EXPECT_TRUE(failing.IsCompleted());
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);

    auto awaiter = [](engine::Task<> t, std::string* caught) -> engine::Task<> {
        try {
            co_await t;
        } catch (const std::exception& e) {
            *caught = e.what();
        }
    };
    std::string caught;
    // The awaited task has already faulted, so the rethrow and the catch both happen during this
    // call and caught is set without another frame.
    auto outer = awaiter(failing, &caught);
    EXPECT_EQ(caught, "task failed");
}

TEST(Task, AFaultNobodyObservesIsLogged) {
    TestRuntime rt;
    uint64_t mark = engine::Log::NextIndex();
    { auto forgotten = Failing(); }
    // The only handle is already gone when the task fails, so nobody is left to receive the
    // exception and the log is the one place it shows.
    EXPECT_TRUE(rt.Host->RunUntilIdle(5));
    auto lines = engine::Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].Text.find("task failed"), std::string::npos);
}

TEST(Task, ContinuationPostedDuringThePumpRunsNextFrame) {
    TestRuntime rt;
    engine::TaskCompletionSource<int> source;
    int stage = 0;
    auto chain = [](engine::Task<int> first, int* stage) -> engine::Task<> {
        co_await first;
        *stage = 1;
        engine::TaskCompletionSource<int> yield;
        auto t = yield.GetTask();
        yield.SetResult(0);  // already complete: continues at once
        co_await t;
        *stage = 2;
    };
    auto task = chain(source.GetTask(), &stage);
    // Completing the source from a queued action puts its continuation in the queue while that
    // queue is being pumped. It must wait for the next frame, or a chain of such continuations
    // could keep one pump going without end.
    rt.Runtime->Queue().Post([&] { source.SetResult(7); });
    rt.Frames(1);  // completes the source in this pump; its continuation is queued for the next
    EXPECT_EQ(stage, 0);
    rt.Frames(1);
    // A single frame takes stage from 0 past 1 to 2, as the second await finds its task complete.
    EXPECT_EQ(stage, 2);
}

TEST(Task, SuspendedTasksAreFreedWhenTheRuntimeEnds) {
    auto rt = std::make_unique<TestRuntime>();
    engine::TaskCompletionSource<int> never;
    auto waiting = [](engine::Task<int> t) -> engine::Task<int> { co_return co_await t; };
    auto task = waiting(never.GetTask());
    EXPECT_EQ(engine::SuspendedTaskCount(), 1u);
    // The source never completes and both it and the task handle are still alive, so it is the end
    // of the runtime that frees the suspended coroutine.
    rt.reset();
    EXPECT_EQ(engine::SuspendedTaskCount(), 0u);
}
