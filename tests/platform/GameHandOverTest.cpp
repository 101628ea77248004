// Handing a file to the game: the opener's exact argument vector, records, headless runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/GameHandOver.h"
#include "tests/platform/OpenerScript.h"

namespace fs = std::filesystem;
using engine::GameHandOver;
using platform_test::OpenerScript;

namespace {

struct TempDir {
    fs::path Path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bs-platform-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

TEST(PlatformHandOver, OpenerGetsThePathAsItsOneArgument) {
    const std::vector<std::string> paths = {
        "/data/Packs/KnightKnight.mcpack",
        "/data/My Packs/Strong \"Golem\" 'it''s' $(touch pwned); `x` | *.mcpack",
        "/data/tab\there\nnew line.mcpack",
    };
    for (const auto& path : paths) {
        TempDir dir;
        OpenerScript opener(dir.Path);
        GameHandOver handOver(opener.Program.string());

        EXPECT_TRUE(handOver.Open(path));

        EXPECT_EQ(opener.Wait(), (std::vector<std::string>{opener.Program.string(), path}));
        ASSERT_EQ(handOver.Records().size(), 1u);
        EXPECT_EQ(handOver.Records()[0].Path, path);
        EXPECT_EQ(handOver.Records()[0].Opener, opener.Program.string());
        EXPECT_TRUE(handOver.Records()[0].Launched);
        EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    }
}

TEST(PlatformHandOver, RelativePathArrivesAsAFullPathSoItCannotReadAsAnOption) {
    TempDir dir;
    OpenerScript opener(dir.Path);
    GameHandOver handOver(opener.Program.string());
    handOver.Open("--help");
    EXPECT_EQ(opener.Wait(), (std::vector<std::string>{opener.Program.string(), (fs::current_path() / "--help").string()}));
}

TEST(PlatformHandOver, OpenerFoundOnThePathByName) {
    TempDir dir;
    OpenerScript opener(dir.Path);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.Path.string() + ":" + oldPath).c_str(), 1);
    GameHandOver handOver("record-opener");
    bool launched = handOver.Open("/data/a.mcpack");
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_TRUE(launched);
    EXPECT_EQ(opener.Wait().at(1), "/data/a.mcpack");
    EXPECT_EQ(handOver.Records()[0].Opener, "record-opener");
}

TEST(PlatformHandOver, FailuresAndHeadlessRunsAreRecordedAsNotLaunched) {
    TempDir dir;
    OpenerScript opener(dir.Path);

    GameHandOver missing((dir.Path / "no-such-opener").string());
    EXPECT_FALSE(missing.Open("/data/a.mcpack"));

    GameHandOver headless(opener.Program.string(), true);
    EXPECT_FALSE(headless.Open("/data/b.mcpack"));
    EXPECT_FALSE(headless.Open(""));

    ASSERT_EQ(missing.Records().size(), 1u);
    EXPECT_FALSE(missing.Records()[0].Launched);
    ASSERT_EQ(headless.Records().size(), 2u);
    EXPECT_EQ(headless.Records()[0].Path, "/data/b.mcpack");
    EXPECT_FALSE(headless.Records()[0].Launched);
    EXPECT_FALSE(fs::exists(opener.Output));  // headless never starts the opener

    EXPECT_EQ(GameHandOver().Opener(), "xdg-open");
    EXPECT_EQ(GameHandOver("").Opener(), "xdg-open");
}

}  // namespace
