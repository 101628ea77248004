// The settings reach the disk by themselves soon after a change, on the frame clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestRuntime.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

int64_t OnDisk(const fs::path& file, const std::string& key) {
    if (!engine::Files::Exists(file)) return -1;
    return SettingsStore(file).GetInt(key, -1);
}

TEST(SettingsAutosave, ABurstOfChangesReachesTheDiskWithinASecondOfTheFirst) {
    testing_support::TestRuntime rt;
    const fs::path file = rt.Runtime->Settings().File();
    auto& store = rt.Runtime->Settings();
    for (int i = 1; i <= 20; ++i) {  // a change every frame for a third of a second
        store.SetInt("counter", i);
        rt.Frames(1);
    }
    EXPECT_EQ(OnDisk(file, "counter"), -1);  // still gathering the burst
    rt.Host->RunSeconds(0.5);
    // Under a second of frame time after the first change the write is under way or done.
    EXPECT_TRUE(!rt.Runtime->IsIdle() || OnDisk(file, "counter") == 20);
    ASSERT_TRUE(rt.Host->RunUntilIdle(10));
    EXPECT_EQ(OnDisk(file, "counter"), 20);
    EXPECT_FALSE(store.Dirty());

    store.SetInt("counter", 21);  // and again after the first write
    rt.Host->RunSeconds(1.0);
    ASSERT_TRUE(rt.Host->RunUntilIdle(10));
    EXPECT_EQ(OnDisk(file, "counter"), 21);
}

TEST(SettingsAutosave, AFailingWriteWarnsOnceKeepsTheChangeAndShutdownReportsIt) {
    testing_support::TestRuntime rt;
    const fs::path file = rt.Runtime->Settings().File();
    fs::create_directory(file);  // a folder where the file should be
    const uint64_t since = engine::Log::NextIndex();
    rt.Runtime->Settings().SetInt("kept", 1);
    for (int i = 0; i < 4; ++i) {
        rt.Host->RunSeconds(6);
        rt.Host->RunUntilIdle(10);
    }
    int warnings = 0;
    for (auto& line : engine::Log::Since(since))
        if (line.Level == engine::LogLevel::Warning && line.Text.find("Settings could not be saved") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(rt.Runtime->Settings().Dirty());
    EXPECT_EQ(rt.Runtime->Settings().GetInt("kept"), 1);

    rt.Runtime->Shutdown();
    EXPECT_FALSE(rt.Runtime->FinalSaveError().empty());
    fs::remove(file);
}

TEST(SettingsAutosave, AnOrderlyShutdownWritesWhatTheAutosaveHadNotYetWritten) {
    testing_support::TestRuntime rt;
    rt.Runtime->Settings().SetString("late", "value");
    rt.Frames(1);
    rt.Runtime->Shutdown();
    EXPECT_TRUE(rt.Runtime->FinalSaveError().empty());
    EXPECT_EQ(SettingsStore(rt.Runtime->Settings().File()).GetString("late"), "value");
}

}  // namespace
