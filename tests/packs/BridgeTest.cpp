// The bridge to the game: one instance, hand-over through the platform back end, every
// failure told by a toast, nothing the game cannot import handed over.
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "app/packs/AndroidBridge.h"
#include "app/packs/HandOverToasts.h"
#include "engine/platform/Platform.h"
#include "engine/zip/ZipWriter.h"
#include "tests/core/TestRuntime.h"
#include "tests/packs/PackTestSupport.h"
#include "tests/platform/OpenerScript.h"

using namespace packs_test;
using app::AndroidBridge;
using app::HandOverToasts;

namespace {

class PacksBridge : public ::testing::Test {
protected:
    testing_support::TestRuntime Runtime;
    TempDir Dir;

    void TearDown() override { engine::Platform::Reset(); }

    std::string Pack(const std::string& name) {
        const fs::path pack = Dir.Path / "Packs" / name;
        fs::create_directories(pack.parent_path());
        engine::ZipWriter zip(pack);
        zip.AddBytes("manifest.json", "{}");
        zip.Close();
        return pack.string();
    }
    fs::path Script(const std::string& body) {
        const fs::path program = Dir.Path / "opener";
        std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
        ::chmod(program.c_str(), 0755);
        return program;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& t : engine::Platform::Current().ToastQueue().Records()) texts.push_back(t.Text);
        return texts;
    }
    /// Runs frames until the last hand-over's outcome is in (the opener runs in real time).
    const engine::HandOverRecord& Settled() {
        const auto& records = engine::Platform::Current().HandOver().Records();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!records.back().Done && std::chrono::steady_clock::now() < deadline) {
            Runtime.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Runtime.Frames(1);  // the bridge's continuation
        EXPECT_TRUE(records.back().Done);
        return records.back();
    }
};

TEST_F(PacksBridge, IsOneInstanceNamingTheGamesPackage) {
    EXPECT_EQ(&AndroidBridge::InsBridge(), &AndroidBridge::InsBridge());
    EXPECT_STREQ(AndroidBridge::DataApp, "com.mojang.minecraftpe");
}

TEST_F(PacksBridge, InstallModeOpensThePackWithTheConfiguredOpener) {
    platform_test::OpenerScript opener(Dir.Path);
    engine::Platform::Configure(opener.Program.string(), false);
    const std::string pack = Pack("Strong \"Golem\" 'x' $HOME.mcpack");

    AndroidBridge::InsBridge().InstallMode(pack);

    EXPECT_EQ(opener.Wait(), (std::vector<std::string>{opener.Program.string(), pack}));
    const engine::HandOverRecord& record = Settled();
    EXPECT_EQ(record.Path, pack);
    EXPECT_TRUE(record.Launched && record.Ok);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PacksBridge, AnOpenerThatFailsIsToldByAToastThatSaysWhatToDo) {
    struct Case {
        std::string name;
        std::string opener;  // empty: the script below
        std::string script;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"no opener program", (Dir.Path / "missing-opener").string(), "", HandOverToasts::NO_OPENER},
        {"no handler for the file", "", "exit 4", HandOverToasts::REFUSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = c.opener.empty() ? Script(c.script).string() : c.opener;
        engine::Platform::Configure(program, false, 0.5);
        AndroidBridge::InsBridge().InstallMode(Pack(c.name + ".mcpack"));
        const engine::HandOverRecord& record = Settled();
        EXPECT_FALSE(record.Ok);
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
    }
}

TEST_F(PacksBridge, AnOpenerStillRunningTheGameIsNoFailure) {
    // Without a desktop session xdg-open starts the handler and waits until it ends.
    engine::Platform::Configure(Script("exec sleep 5 >/dev/null 2>&1").string(), false, 0.5);
    AndroidBridge::InsBridge().InstallMode(Pack("Running.mcpack"));
    const engine::HandOverRecord& record = Settled();
    EXPECT_TRUE(record.Launched);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PacksBridge, AFileTheGameCannotImportIsNotHandedOver) {
    WriteFile(Dir.Path / "empty.mcaddon", "");
    WriteFile(Dir.Path / "noise.mcworld", "PK\x03\x04 not really an archive at all");
    const fs::path noManifest = Dir.Path / "bare.mcpack";
    {
        engine::ZipWriter zip(noManifest);
        zip.AddBytes("sub/manifest.json", "{}");
        zip.Close();
    }
    platform_test::OpenerScript opener(Dir.Path);
    auto& platform = engine::Platform::Configure(opener.Program.string(), false);
    for (const fs::path& bad : {Dir.Path / "empty.mcaddon", Dir.Path / "noise.mcworld", noManifest, Dir.Path / "gone.mcpack"}) {
        SCOPED_TRACE(bad.string());
        AndroidBridge::InsBridge().InstallMode(bad.string());
        EXPECT_TRUE(platform.HandOver().Records().empty());
        EXPECT_EQ(Toasts().back(), HandOverToasts::DAMAGED);
    }
}

TEST_F(PacksBridge, HeadlessInstallOnlyRecordsAndToastsAreQueued) {
    auto& platform = engine::Platform::Configure("no-such-opener-program", true);
    AndroidBridge::InsBridge().InstallMode(Pack("KnightKnight.mcpack"));
    AndroidBridge::InsBridge().ShowToastShort("Copied to clipboard");
    Runtime.Frames(2);

    ASSERT_EQ(platform.HandOver().Records().size(), 1u);
    EXPECT_FALSE(platform.HandOver().Records()[0].Launched);
    EXPECT_TRUE(platform.HandOver().Records()[0].Ok);
    ASSERT_EQ(platform.ToastQueue().Records().size(), 1u);
    EXPECT_EQ(platform.ToastQueue().Records()[0].Text, "Copied to clipboard");
    EXPECT_EQ(platform.ToastQueue().Records()[0].Seconds, engine::Toasts::SHORT_SECONDS);
    EXPECT_EQ(platform.ToastQueue().Active(0).size(), 1u);
}

}  // namespace
