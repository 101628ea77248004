/*
 * Runs the texture converter on real folders inside a test runtime and checks the files it leaves
 * behind. Generated PNGs go into the input folder before the component is added, then host work
 * and frames are pumped until its finished count reaches the number of input files. The output is
 * checked by size, by trailer bytes and by loading it back, and failures are looked for in the
 * log.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/skinmaker/ConvertTexture.h"
#include "engine/core/Log.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;
using testing_support::TestRuntime;

namespace {

std::vector<uint8_t> Png(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red and green grow with x and y so the picture is not flat. In a 130-wide image red
            // wraps in the last two columns (128 * 2 = 256 becomes 0), which no check depends on.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 3), p[2] = 90, p[3] = 255;
        }
    return engine::PngCodec::Encode(rgba.data(), w, h, 4);
}

// Gives up quietly after 600 rounds, so the caller must assert Finished() itself. Each round lets
// the host work as well as the frame loop.
void RunUntilFinished(TestRuntime& rt, app::ConvertTexture& converter, int expected) {
    for (int i = 0; i < 600 && converter.Finished() < expected; ++i) {
        rt.Host->RunUntilIdle(1);
        rt.Frames(1);
    }
}

}  // namespace

TEST(ConvertTexture, ConvertsEachImageToAnRgbReadyTextureCroppedToMultiplesOfFour) {
    TestRuntime rt;
    const fs::path in = rt.Dir / "ToTexture220", out = rt.Dir / "ReadyTexture";
    engine::Files::CreateDirectory(in);
    engine::Files::WriteAllBytes(in / "odd.png", Png(130, 66));
    engine::Files::WriteAllBytes(in / "even.png", Png(64, 32));
    engine::Files::WriteAllText(in / "notes.txt", "not a picture");
    uint64_t mark = engine::Log::NextIndex();

    auto& converter = rt.Root().CreateChild("Converter").AddComponent<app::ConvertTexture>();
    // Three, not two: the text file counts as finished although its conversion fails.
    RunUntilFinished(rt, converter, 3);
    ASSERT_EQ(converter.Finished(), 3);

    engine::Bytes odd = engine::Files::ReadAllBytes(out / "odd.png");
    // 130 x 66 is cut down to 128 x 64, since ETC2 stores 4 x 4 blocks. That makes 4096 bytes of
    // pixels plus the 8-byte trailer.
    ASSERT_EQ(odd.size(), 128u * 64 / 2 + 8);  // ETC2 RGB: half a byte a pixel
    const std::vector<uint8_t> trailer(odd.end() - 8, odd.end());
    // Width and height as 32-bit integers, low byte first: 128, then 64.
    EXPECT_EQ(trailer, (std::vector<uint8_t>{128, 0, 0, 0, 64, 0, 0, 0}));
    auto loaded = engine::ReadyTextureFile::Read(odd);
    ASSERT_FALSE(loaded.broken);
    EXPECT_EQ(loaded.texture->Format(), engine::TextureFormat::ETC2_RGB);
    engine::Texture::Destroy(loaded.texture);
    EXPECT_EQ(engine::Files::ReadAllBytes(out / "even.png").size(), 64u * 32 / 2 + 8);

    // A file that is not an image is reported, and nothing is written for it.
    EXPECT_FALSE(engine::Files::Exists(out / "notes.txt"));
    bool reported = false;
    for (auto& line : engine::Log::Since(mark))
        reported |= line.Level == engine::LogLevel::Error && line.Text.find("notes.txt") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(ConvertTexture, AnEmptyInputFolderWritesNothingAndAMissingOneIsAnError) {
    {
        // The inner scope ends this runtime before the second one starts.
        TestRuntime rt;
        engine::Files::CreateDirectory(rt.Dir / "ToTexture220");
        rt.Root().CreateChild("Converter").AddComponent<app::ConvertTexture>();
        rt.Frames(10);
        EXPECT_FALSE(fs::exists(rt.Dir / "ReadyTexture"));
    }
    TestRuntime rt;
    uint64_t mark = engine::Log::NextIndex();
    rt.Root().CreateChild("Converter").AddComponent<app::ConvertTexture>();
    rt.Frames(10);
    EXPECT_FALSE(fs::exists(rt.Dir / "ReadyTexture"));
    auto lines = engine::Log::Since(mark);
    // Must stop the test when nothing was logged, as the next check reads the first line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
}
