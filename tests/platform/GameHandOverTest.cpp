// Handing a file to the game: the opener's exact argument vector, its outcome (exit
// status, a missing program, no exit in time), records, headless runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/platform/GameHandOver.h"
#include "tests/core/TestRuntime.h"
#include "tests/platform/OpenerScript.h"

namespace fs = std::filesystem;
using engine::GameHandOver;
using engine::HandOverFailure;
using engine::HandOverOutcome;
using platform_test::OpenerScript;

namespace {

// Provides a runtime whose frames the tests advance by hand, and a folder for small shell scripts
// that play the opener. A hand-over finishes only while frames run, so tests wait through Outcome
// rather than on the task itself.
class PlatformHandOver : public ::testing::Test {
protected:
    testing_support::TestRuntime Runtime;
    fs::path Dir = testing_support::MakeTempDir("platform");

    ~PlatformHandOver() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }

    /// Runs frames until the hand-over's outcome is in (the opener runs in real time).
    HandOverOutcome Outcome(engine::Task<HandOverOutcome>& handOver) {
        // The steady clock is not affected by changes to the system time. The 30 seconds only stop
        // a hanging test; a normal run leaves the loop much sooner.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!handOver.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            Runtime.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(handOver.IsCompleted());
        // The result is asked for only once the task is complete; otherwise a made-up failure lets
        // the test go on and report.
        return handOver.IsCompleted() ? handOver.Result() : HandOverOutcome{HandOverFailure::NoExit, "test gave up"};
    }

    fs::path Script(const std::string& name, const std::string& body) {
        const fs::path program = Dir / name;
        // The unnamed stream is closed at the end of the statement, so the script is fully written
        // before it is made executable and started.
        std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
        ::chmod(program.c_str(), 0755);
        return program;
    }
};

TEST_F(PlatformHandOver, OpenerGetsThePathAsItsOneArgument) {
    // The second path holds quotes, a command substitution, backticks, a pipe and a wildcard, and
    // the third a tab and a line feed. A shell in between would split or run them.
    const std::vector<std::string> paths = {
        "/data/Packs/KnightKnight.mcpack",
        "/data/My Packs/Strong \"Golem\" 'it''s' $(touch pwned); `x` | *.mcpack",
        "/data/tab\there\nnew line.mcpack",
    };
    for (const auto& path : paths) {
        // The element's index, found by pointer difference, names a folder of its own, so each
        // opener's output is kept apart from the previous one's.
        const fs::path sub = Dir / std::to_string(&path - paths.data());
        fs::create_directory(sub);
        OpenerScript opener(sub);
        GameHandOver handOver(opener.Program.string());

        auto task = handOver.Open(path);
        EXPECT_TRUE(Outcome(task).Ok());

        // Exactly two entries: the program itself and the untouched path.
        EXPECT_EQ(opener.Wait(), (std::vector<std::string>{opener.Program.string(), path}));
        ASSERT_EQ(handOver.Records().size(), 1u);
        const auto& record = handOver.Records()[0];
        EXPECT_EQ(record.Path, path);
        EXPECT_EQ(record.Opener, opener.Program.string());
        EXPECT_TRUE(record.Launched && record.Done && record.Ok);
        EXPECT_EQ(record.Error, "");
        // The file would appear in the current folder if $(touch pwned) had been executed.
        EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    }
}

TEST_F(PlatformHandOver, RelativePathArrivesAsAFullPathSoItCannotReadAsAnOption) {
    OpenerScript opener(Dir);
    GameHandOver handOver(opener.Program.string());
    // As a bare argument this would look like an option to the opener. With the current folder put
    // before it, it starts with a slash.
    auto task = handOver.Open("--help");
    static_cast<void>(Outcome(task));  // only the arguments matter here
    EXPECT_EQ(opener.Wait(), (std::vector<std::string>{opener.Program.string(), (fs::current_path() / "--help").string()}));
}

TEST_F(PlatformHandOver, OpenerFoundOnThePathByName) {
    OpenerScript opener(Dir);
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (Dir.string() + ":" + oldPath).c_str(), 1);
    GameHandOver handOver("record-opener");
    auto task = handOver.Open("/data/a.mcpack");
    // PATH is restored as soon as Open returns, so the program must have been looked up by then,
    // not in a later frame.
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_TRUE(Outcome(task).Ok());
    EXPECT_EQ(opener.Wait().at(1), "/data/a.mcpack");
    // The record keeps the name as configured, not the place where it was found.
    EXPECT_EQ(handOver.Records()[0].Opener, "record-opener");
}

TEST_F(PlatformHandOver, EachWayAnOpenerFailsIsReportedAndRecorded) {
    struct Case {
        std::string name;
        fs::path program;
        std::string path;
        HandOverFailure failure;
        // Separates an opener that never started from one that started and then failed.
        bool launched;
        std::string error;
    };
    // Covers each failure kind. The killed script sends signal 9 to its own shell through $$, and
    // exec lets sleep replace the shell, so there is one process to wait for.
    const std::vector<Case> cases = {
        {"missing program", Dir / "no-such-opener", "/data/a.mcpack", HandOverFailure::NotStarted, false, "cannot start"},
        {"not executable", [&] { auto p = Script("plain", "exit 0"); ::chmod(p.c_str(), 0644); return p; }(),
         "/data/a.mcpack", HandOverFailure::NotStarted, false, "cannot start"},
        {"no handler", Script("refuses", "exit 3"), "/data/a.mcpack", HandOverFailure::ExitStatus, true, "status 3"},
        {"killed", Script("killed", "kill -9 $$"), "/data/a.mcpack", HandOverFailure::ExitStatus, true, "signal 9"},
        {"never exits", Script("hangs", "exec sleep 3 >/dev/null 2>&1"), "/data/a.mcpack", HandOverFailure::NoExit, true, "did not finish"},
        {"no path", Script("fine", "exit 0"), "", HandOverFailure::NoPath, false, "the path is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 0.3 seconds is far below the 3 seconds of the hanging script, which makes
        // that case end as NoExit.
        GameHandOver handOver(c.program.string(), false, false, 0.3);
        auto task = handOver.Open(c.path);
        const HandOverOutcome outcome = Outcome(task);
        EXPECT_EQ(outcome.Failure, c.failure);
        EXPECT_NE(outcome.Error.find(c.error), std::string::npos) << outcome.Error;
        ASSERT_EQ(handOver.Records().size(), 1u);
        const auto& record = handOver.Records()[0];
        EXPECT_EQ(record.Launched, c.launched);
        // A failed hand-over is finished too: Done is true while Ok is false, with the same error
        // text as the outcome.
        EXPECT_TRUE(record.Done);
        EXPECT_FALSE(record.Ok);
        EXPECT_EQ(record.Error, outcome.Error);
    }
}

TEST_F(PlatformHandOver, HeadlessRunsRecordOnlyUnlessAnOpenerWasConfigured) {
    OpenerScript opener(Dir);
    GameHandOver headless(opener.Program.string(), true);
    auto recorded = headless.Open("/data/b.mcpack");
    // Complete without a single frame, since no process has to be awaited.
    EXPECT_TRUE(recorded.IsCompleted());
    EXPECT_TRUE(recorded.Result().Ok());
    ASSERT_EQ(headless.Records().size(), 1u);
    EXPECT_FALSE(headless.Records()[0].Launched);
    // Recording counts as success here, so Ok alone does not say that an opener ran; Launched
    // does.
    EXPECT_TRUE(headless.Records()[0].Ok);
    EXPECT_FALSE(fs::exists(opener.Output));  // headless never starts an opener nobody configured

    // The third argument marks the opener as configured, which outweighs the headless flag in the
    // second.
    GameHandOver configured(opener.Program.string(), true, true);
    auto launched = configured.Open("/data/c.mcpack");
    EXPECT_TRUE(Outcome(launched).Ok());
    EXPECT_EQ(opener.Wait().at(1), "/data/c.mcpack");

    EXPECT_EQ(GameHandOver().Opener(), "xdg-open");
    // An empty name falls back to the default, just like no name at all.
    EXPECT_EQ(GameHandOver("").Opener(), "xdg-open");
}

}  // namespace
