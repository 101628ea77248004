// The runtime's idleness, and the headless host's wait for it, against background work
// that posts its result and ends while the main thread keeps asking.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestRuntime.h"
#include "engine/async/Background.h"
#include "engine/async/Routine.h"

using testing_support::TestRuntime;

namespace {

class Owner : public engine::Component {};

TEST(IdleSnapshot, IdleIsNeverAnsweredWhileAResultIsStillToBeDelivered) {
    TestRuntime rt;
    engine::Runtime& runtime = *rt.Runtime;
    // Many short rounds: each ends when the runtime says it is idle, and by then every
    // job's continuation must have run. A result posted between two separate reads of
    // the queue and the work count would leave a task pending here.
    for (int round = 0; round < 5000; ++round) {
        std::vector<engine::Task<int>> tasks;
        for (int i = 0; i < 4; ++i) tasks.push_back(engine::RunInBackground([i] { return i; }));
        while (!runtime.IsIdle()) runtime.Queue().Pump();
        for (const auto& task : tasks) ASSERT_TRUE(task.IsCompleted()) << "round " << round;
    }
}

// Each step's work is answered before the frame's pump, as a loopback transfer started by
// a routine is on a busy machine: after every frame nothing is pending, yet the routine
// starts its next step in the frame after.
engine::Routine ChainOfQuickAnswers(engine::MainThreadQueue& queue, int steps, int* finished) {
    for (int i = 0; i < steps; ++i) {
        auto answer = std::make_shared<engine::TaskCompletionSource<>>();
        queue.BeginWork();
        queue.Post([answer] { answer->SetResult(); });
        queue.EndWork();
        co_await answer->GetTask();
    }
    ++*finished;
}

TEST(IdleSnapshot, WaitingForIdleOutlastsAChainOfResultsEachDeliveredInTheFrameItWasAskedFor) {
    TestRuntime rt;
    auto& owner = rt.Root().CreateChild("o").AddComponent<Owner>();
    int finished = 0;
    owner.StartRoutine(ChainOfQuickAnswers(rt.Runtime->Queue(), 10, &finished));
    int64_t frames = 0;
    ASSERT_TRUE(rt.Host->RunUntilIdle(10, &frames));
    EXPECT_EQ(finished, 1) << "idle after " << frames << " frames";
}

}  // namespace
