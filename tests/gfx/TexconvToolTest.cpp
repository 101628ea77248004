// The texconv tool as a user runs it: output names, and inputs that must survive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Fixtures.h"
#include "engine/gfx/ReadyTextureFile.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder with the 8 x 8 picture at in/a.png; Picture keeps the same bytes
// to compare with after a run.
struct GfxTexconv : ::testing::Test {
    fs::path Dir;
    std::vector<uint8_t> Picture = gfxtest::Png(gfxtest::PhotoLike(8, 8), 8, 8);

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bs-texconv-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        fs::create_directories(Dir / "in");
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the tool starts.
        std::ofstream(Dir / "in/a.png", std::ios::binary).write(reinterpret_cast<const char*>(Picture.data()), long(Picture.size()));
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Runs the tool through the shell and returns its exit status. The caller quotes the paths
    // inside args, and the output of each run replaces out.txt.
    int Run(const std::string& args) {
        std::string cmd = std::string(BLOCKSHELF_BIN_DIR) + "/texconv " + args + " > '" + (Dir / "out.txt").string() + "' 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::vector<uint8_t> Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(GfxTexconv, OutputsTakeTheReadyTextureExtensionUnlessTold) {
    const std::string in = "'" + (Dir / "in").string() + "'";
    ASSERT_EQ(Run(in + " -o '" + (Dir / "out").string() + "'"), 0);
    EXPECT_TRUE(fs::exists(Dir / "out/a.tex"));
    ASSERT_EQ(Run(in + " -o '" + (Dir / "kept").string() + "' --keep-names"), 0);
    EXPECT_TRUE(fs::exists(Dir / "kept/a.png"));
    // The name still ends in .png but the content is a ready texture, whose width sits 8 bytes
    // before the end. The pointer leads into the first temporary vector, which lives until the
    // whole expression is done.
    EXPECT_EQ(engine::ReadyTextureFile::ReadSide(Bytes(Dir / "kept/a.png").data() + Bytes(Dir / "kept/a.png").size() - 8), 8);
}

TEST_F(GfxTexconv, AnOutputThatIsAnInputIsRefusedAndTheInputSurvives) {
    const std::string in = "'" + (Dir / "in").string() + "'";
    EXPECT_EQ(Run(in + " -o " + in + " --keep-names"), 1);
    EXPECT_EQ(Bytes(Dir / "in/a.png"), Picture);
    // The folder is spelled in/./ here, so the output reaches the input by a different path text
    // and must still be recognised.
    EXPECT_EQ(Run("'" + (Dir / "in/a.png").string() + "' -o '" + (Dir / "in/./").string() + "' --extension .png"), 1);
    EXPECT_EQ(Bytes(Dir / "in/a.png"), Picture);
    // Into the inputs' own folder under the ready-texture name is fine.
    EXPECT_EQ(Run(in + " -o " + in), 0);
    EXPECT_EQ(Bytes(Dir / "in/a.png"), Picture);
    EXPECT_TRUE(fs::exists(Dir / "in/a.tex"));
}

}  // namespace
