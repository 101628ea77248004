// Picture -> ready-texture conversion: the crop to multiples of 4 and the trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "Fixtures.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/TextureConverter.h"
#include "engine/io/Files.h"

using namespace engine;

namespace {
// Top row first, as PNG holds it; the bottom-left pixel is marked.
std::vector<uint8_t> MarkedPicture(int w, int h, uint8_t alpha = 255) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 90);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
    // Starts at the last row and walks upward, since row 0 is the top; for 130 x 66 the first
    // marked byte is 65 * 130 * 4 = 33,800. The mark is 4 x 4 pixels, the size of one ETC2 block,
    // and shrinks with smaller pictures so that it stays inside the buffer.
    uint8_t* bottomLeft = &rgba[static_cast<size_t>(h - 1) * w * 4];
    for (int y = 0; y < std::min(4, h); ++y)
        for (int x = 0; x < std::min(4, w); ++x) {
            uint8_t* p = bottomLeft - static_cast<size_t>(y) * w * 4 + x * 4;
            p[0] = 250; p[1] = 10; p[2] = 10;
        }
    return rgba;
}
}  // namespace

// Sides round down to a multiple of 4: 130 x 66 becomes 128 x 64, losing 2 columns on the right
// and 2 rows at the top.
TEST(GfxTextureConverter, CropsToMultiplesOfFourKeepingTheLowerLeft) {
    struct Case { int w, h, cw, ch; };
    for (const Case& c : {Case{130, 66, 128, 64}, Case{1082, 1923, 1080, 1920}}) {
        auto png = gfxtest::Png(MarkedPicture(c.w, c.h), c.w, c.h);
        UnclearedBytes file;
        ConvertResult r = TextureConverter::Convert(png.data(), png.size(), ConvertKind::Rgb, {Etc2Effort::Normal, 0}, file);
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.Width, c.cw);
        EXPECT_EQ(r.Height, c.ch);
        // ETC2_RGB takes half a byte per pixel, then comes the trailer: 128 * 64 / 2 + 8 = 4,104.
        EXPECT_EQ(file.size(), static_cast<size_t>(c.cw) * c.ch / 2 + 8);
        const std::vector<uint8_t> trailer(file.end() - 8, file.end());
        // Low byte first: 1080 is 0x0438 and is stored as 0x38, 0x04, 0, 0.
        EXPECT_EQ(trailer, (std::vector<uint8_t>{static_cast<uint8_t>(c.cw), static_cast<uint8_t>(c.cw >> 8), 0, 0,
                                                 static_cast<uint8_t>(c.ch), static_cast<uint8_t>(c.ch >> 8), 0, 0}));
        ReadyTextureLoad load = ReadyTextureFile::Read(file.data(), file.size());
        ASSERT_TRUE(load.texture);
        EXPECT_EQ(load.texture->Format(), TextureFormat::ETC2_RGB);
        // The mark's red is 250 / 255, about 0.98, and the grey around it 90 / 255, about 0.35, so
        // the limit tells them apart despite lossy compression.
        EXPECT_GT(load.texture->GetPixel(1, 1).r, 0.9f);  // the marked corner is pixel (0, 0)
        Texture::Destroy(load.texture);
    }
}

TEST(GfxTextureConverter, AutoKeepsAlphaOnlyWhenSomethingIsTransparent) {
    UnclearedBytes file;
    auto opaque = gfxtest::Png(MarkedPicture(8, 8), 8, 8);
    auto seeThrough = gfxtest::Png(MarkedPicture(8, 8, 100), 8, 8);
    EXPECT_EQ(TextureConverter::Convert(opaque.data(), opaque.size(), ConvertKind::Auto, {}, file).Format, TextureFormat::ETC2_RGB);
    ConvertResult r = TextureConverter::Convert(seeThrough.data(), seeThrough.size(), ConvertKind::Auto, {}, file);
    EXPECT_EQ(r.Format, TextureFormat::ETC2_RGBA8);
    // One byte per pixel with alpha, 72 bytes in all; checked before the Rgb conversion below
    // takes the same buffer.
    EXPECT_EQ(file.size(), 8u * 8u + 8u);
    EXPECT_EQ(TextureConverter::Convert(seeThrough.data(), seeThrough.size(), ConvertKind::Rgb, {}, file).Format, TextureFormat::ETC2_RGB);
}

TEST(GfxTextureConverter, FileConversionReportsFailures) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("gfx-convert-" + std::to_string(::getpid()));
    Files::CreateDirectory(dir);
    Files::WriteAllBytes(dir / "in.png", gfxtest::Png(MarkedPicture(12, 8), 12, 8));
    Files::WriteAllBytes(dir / "junk.png", Bytes{1, 2, 3});
    Files::WriteAllBytes(dir / "small.png", gfxtest::Png(MarkedPicture(3, 9), 3, 9));
    // Nothing in the test creates the out folder, so the conversion has to.
    ConvertResult ok = TextureConverter::ConvertImageFile(dir / "in.png", dir / "out" / "in.png");
    EXPECT_TRUE(ok.Ok) << ok.Error;
    EXPECT_EQ(Files::ReadAllBytes(dir / "out" / "in.png").size(), 12u * 8u / 2u + 8u);
    // Three ways to fail: bytes that are no picture, a width of 3 that crops to 0, and an input
    // that does not exist. None may leave an output file.
    for (const char* bad : {"junk.png", "small.png", "missing.png"}) {
        ConvertResult r = TextureConverter::ConvertImageFile(dir / bad, dir / "out" / bad);
        EXPECT_FALSE(r.Ok) << bad;
        EXPECT_FALSE(r.Error.empty());
        EXPECT_FALSE(Files::Exists(dir / "out" / bad));
    }
    Files::DeleteDirectory(dir);
}
