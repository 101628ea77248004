// The automation commands that read hand-overs and toasts.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformAutomation.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Runs a real headless runtime, host and command driver over a fresh temporary folder. Tests act
// on the platform directly and read the result back through the driver's JSON commands.
class PlatformAutomation : public ::testing::Test {
protected:
    fs::path Dir;
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;
    std::unique_ptr<engine::AutomationDriver> Driver;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bs-platform-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer itself, so the pattern must be a writable
        // string and holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Dir = pattern;
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        options.Headless = true;
        options.Config.Set("game.opener", "my-opener");
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Host = std::make_unique<engine::HeadlessHost>(*Runtime);
        Driver = std::make_unique<engine::AutomationDriver>(*Runtime, *Host);
        // The platform is reached through static functions and outlives a fixture object.
        // Resetting here and in TearDown keeps one test's hand-overs and toasts out of the next
        // one's lists.
        engine::Platform::Reset();
        engine::RegisterPlatformAutomation(*Driver);
    }
    void TearDown() override {
        engine::Platform::Reset();
        // Torn down in reverse order of creation, because the driver and the host were built on
        // references to the runtime.
        Driver.reset();
        Host.reset();
        Runtime.reset();
        std::error_code ec;
        // The error_code overload does not throw, so a failed clean-up cannot break the teardown.
        fs::remove_all(Dir, ec);
    }
    // A reply that is not JSON makes parse throw, which fails the test.
    Json Ask(const std::string& line) { return Json::parse(Driver->HandleLine(line)); }
};

TEST_F(PlatformAutomation, InstallsListsEachHandOverWithTheConfiguredOpenerAndItsOutcome) {
    EXPECT_EQ(Ask(R"({"cmd":"installs"})"), Json::parse(R"({"ok":true,"installs":[]})"));

    // A configured opener runs in a headless run too; this one does not exist.
    auto& platform = engine::Platform::Current();
    EXPECT_TRUE(platform.IsHeadless());
    auto first = platform.HandOver().Open("/data/Packs/Strong Golem.mcpack");
    auto second = platform.HandOver().Open("");
    // No frame has run yet, so both tasks must already be complete when Open returns, even though
    // both fail.
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted());

    const Json installs = Ask(R"({"cmd":"installs"})")["installs"];
    ASSERT_EQ(installs.size(), 2u);
    EXPECT_EQ(installs[0]["path"], "/data/Packs/Strong Golem.mcpack");
    EXPECT_EQ(installs[0]["opener"], "my-opener");
    EXPECT_EQ(installs[0]["launched"], false);
    EXPECT_EQ(installs[0]["ok"], false);
    EXPECT_NE(installs[0]["error"].get<std::string>().find("cannot start 'my-opener'"), std::string::npos);
    EXPECT_EQ(installs[1]["ok"], false);
    // A refused hand-over is still listed, so the second entry exists although nothing could be
    // started for it.
    EXPECT_EQ(installs[1]["error"], "the path is empty");
}

TEST_F(PlatformAutomation, AHeadlessRunWithoutAConfiguredOpenerRecordsTheHandOverAsDone) {
    // Replaces the fixture's my-opener. The hand-over now counts as done and ok while launched
    // stays false, unlike the configured opener above, which was tried.
    engine::Platform::Configure("xdg-open", true);
    auto handOver = engine::Platform::Current().HandOver().Open("/data/mods/a.mcaddon");
    // Compares the whole reply, so an added or missing field fails too; the order of keys does not
    // matter.
    EXPECT_EQ(Ask(R"({"cmd":"installs"})"), Json::parse(R"({"ok":true,"installs":[
        {"path":"/data/mods/a.mcaddon","opener":"xdg-open","launched":false,"done":true,"ok":true,"error":null}]})"));
}

TEST_F(PlatformAutomation, ToastsListsEveryToastShown) {
    engine::Platform::Current().ToastQueue().Show("Saved to gallery");
    engine::Platform::Current().ToastQueue().Show("Copied to clipboard");
    EXPECT_EQ(Ask(R"({"cmd":"toasts"})"),
              Json::parse(R"({"ok":true,"toasts":[{"text":"Saved to gallery"},{"text":"Copied to clipboard"}]})"));
}

}  // namespace
