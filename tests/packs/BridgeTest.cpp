// The bridge to the game: one instance, hand-over through the platform back end, toasts.
#include "app/packs/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "tests/packs/PackTestSupport.h"
#include "tests/platform/OpenerScript.h"

using namespace packs_test;
using app::AndroidBridge;

namespace {

class PacksBridge : public ::testing::Test {
protected:
    void TearDown() override { engine::Platform::Reset(); }
};

TEST_F(PacksBridge, IsOneInstanceNamingTheGamesPackage) {
    EXPECT_EQ(&AndroidBridge::InsBridge(), &AndroidBridge::InsBridge());
    EXPECT_STREQ(AndroidBridge::DataApp, "com.mojang.minecraftpe");
}

TEST_F(PacksBridge, InstallModeOpensThePackWithTheConfiguredOpener) {
    TempDir dir;
    platform_test::OpenerScript opener(dir.Path);
    auto& platform = engine::Platform::Configure(opener.Program.string(), false);
    std::string pack = (dir.Path / "Packs" / "Strong \"Golem\" 'x' $HOME.mcpack").string();

    AndroidBridge::InsBridge().InstallMode(pack);

    EXPECT_EQ(opener.Wait(), (std::vector<std::string>{opener.Program.string(), pack}));
    ASSERT_EQ(platform.HandOver().Records().size(), 1u);
    EXPECT_EQ(platform.HandOver().Records()[0].Path, pack);
    EXPECT_TRUE(platform.HandOver().Records()[0].Launched);
}

TEST_F(PacksBridge, HeadlessInstallOnlyRecordsAndToastsAreQueued) {
    auto& platform = engine::Platform::Configure("no-such-opener-program", true);
    AndroidBridge::InsBridge().InstallMode("/data/Packs/KnightKnight.mcpack");
    AndroidBridge::InsBridge().ShowToastShort("Copied to clipboard");

    ASSERT_EQ(platform.HandOver().Records().size(), 1u);
    EXPECT_FALSE(platform.HandOver().Records()[0].Launched);
    ASSERT_EQ(platform.ToastQueue().Records().size(), 1u);
    EXPECT_EQ(platform.ToastQueue().Records()[0].Text, "Copied to clipboard");
    EXPECT_EQ(platform.ToastQueue().Records()[0].Seconds, engine::Toasts::SHORT_SECONDS);
    EXPECT_EQ(platform.ToastQueue().Active(0).size(), 1u);
}

}  // namespace
