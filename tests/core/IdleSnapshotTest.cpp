// The runtime's idleness against pool jobs that post their result and end their work
// while the main thread keeps asking.
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"
#include "engine/async/Background.h"

using testing_support::TestRuntime;

namespace {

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

}  // namespace
