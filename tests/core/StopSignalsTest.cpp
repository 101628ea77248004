// A stop request is answered even while a frame runs far too long.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "engine/host/StopSignals.h"

namespace {

TEST(StopSignals, AProcessStuckInAFrameEndsWithTheSignalsStatusOnceTheGraceIsOver) {
    for (int sig : {SIGTERM, SIGINT}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::StopSignals::SetGraceSeconds(0.2);
            engine::StopSignals::Install();
            raise(sig);
            // A frame that never returns to the loop that would quit; 0 only if nothing ended it.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < until) {
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    }
}

}  // namespace
