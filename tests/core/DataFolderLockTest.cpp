// One process per data folder, and the sweep of what killed writes left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestRuntime.h"
#include "engine/io/DataFolderLock.h"

namespace fs = std::filesystem;

namespace {

TEST(DataFolderLock, ASecondHoldOnTheSameFolderIsRefusedUntilTheFirstGoes) {
    auto dir = testing_support::MakeTempDir("lock");
    {
        engine::DataFolderLock first(dir);
        try {
            // Both holds are in one process here, so the lock has to refuse a second hold even
            // from the process that owns the first.
            engine::DataFolderLock second(dir);
            ADD_FAILURE() << "the second hold was granted";
        } catch (const engine::DataFolderBusy& e) {
            EXPECT_NE(std::string(e.what()).find("Another Blockshelf is already running"), std::string::npos);
        }
        // A runtime is a hold too.
        engine::RuntimeOptions options;
        options.DataFolder = dir;
        options.OpenLogFile = false;
        EXPECT_THROW(engine::Runtime runtime(std::move(options)), engine::DataFolderBusy);
        // The constructor that threw must not leave a half-made runtime registered as the current
        // one.
        EXPECT_EQ(engine::Runtime::TryCurrent(), nullptr);
    }
    // The first hold ended with the block above, so the folder can be taken again.
    EXPECT_NO_THROW(engine::DataFolderLock again(dir));
    fs::remove_all(dir);
}

TEST(DataFolderLock, TheSweepRemovesEveryKindOfLeftOverTemporaryAtAnyDepthAndNothingElse) {
    auto dir = testing_support::MakeTempDir("lock");
    auto outside = testing_support::MakeTempDir("outside");
    auto write = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "data";
    };
    // A left-over has a leading dot, the target's name, then .tmp- and numbers joined by dashes.
    const std::vector<std::string> stale = {".settings.json.tmp-12-0-345", "mods/source/.big.mcaddon.tmp-99-3-1",
                                            "wallpapers/images/.w.tex.tmp-7-0-0"};
    // Near misses, each lacking a part of that shape: a.tmp-1 has no leading dot, .hidden has no
    // .tmp- part, and .tmp-notes has no name in front of it.
    const std::vector<std::string> kept = {"settings.json", "mods/a.tmp-1", ".hidden", "mods/.tmp-notes",
                                           "mods/source/big.mcaddon"};
    for (auto& f : stale) write(dir / f);
    for (auto& f : kept) write(dir / f);
    write(outside / ".foreign.txt.tmp-1-1-1");
    // One link leads to a folder that holds a matching file, the other is itself a link with a
    // temporary-like name. Neither may lead the sweep to the file outside.
    fs::create_directory_symlink(outside, dir / "link");
    fs::create_symlink(outside / ".foreign.txt.tmp-1-1-1", dir / ".link.tmp-1");

    engine::DataFolderLock lock(dir);
    uintmax_t bytes = 0;
    EXPECT_EQ(lock.RemoveStaleTemporaries(&bytes), stale.size());
    // Each file holds the four bytes of "data", so three removed files make 12 bytes.
    EXPECT_EQ(bytes, 4 * stale.size());
    for (auto& f : stale) EXPECT_FALSE(fs::exists(dir / f)) << f;
    for (auto& f : kept) EXPECT_TRUE(fs::exists(dir / f)) << f;
    EXPECT_TRUE(fs::exists(outside / ".foreign.txt.tmp-1-1-1"));  // links are not followed
    fs::remove_all(dir);
    fs::remove_all(outside);
}

}  // namespace
