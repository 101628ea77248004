// Reading ready-texture files: the format guess, side rules and failures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <tuple>

#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/TextureRegistry.h"

using namespace engine;

namespace {
std::vector<uint8_t> File(size_t payload, int32_t w, int32_t h) {
    return ReadyTextureFile::Build(std::vector<uint8_t>(payload, 0x5A), w, h);
}
}  // namespace

TEST(GfxReadyTexture, PayloadSizeChoosesTheCompression) {
    struct Case { size_t payload; int32_t w, h; TextureFormat format; int width, height; };
    const Case cases[] = {
        {2048, 64, 64, TextureFormat::ETC2_RGB, 64, 64},    // 2,056-byte file
        {4096, 64, 64, TextureFormat::ETC2_RGBA8, 64, 64},  // 4,104-byte file
        {64, 0, 8, TextureFormat::ETC2_RGBA8, 1, 8},        // width 0 reads as 1: 64 / 8 >= 1
        {8, -5, 1, TextureFormat::ETC2_RGBA8, 1, 1},
    };
    for (const Case& c : cases) {
        auto bytes = File(c.payload, c.w, c.h);
        ReadyTextureLoad load = ReadyTextureFile::Read(bytes);
        ASSERT_TRUE(load.texture) << load.error;
        EXPECT_FALSE(load.broken);
        EXPECT_EQ(load.texture->Format(), c.format) << c.payload;
        EXPECT_EQ(load.texture->Width(), c.width);
        EXPECT_EQ(load.texture->Height(), c.height);
        Texture::Destroy(load.texture);
    }
}

TEST(GfxReadyTexture, ShortOrAbsurdFilesFailOrFallBack) {
    // A truncated payload cannot be uploaded: broken, and no texture is left behind.
    const size_t live = TextureRegistry::LiveCount();
    auto truncated = File(1000, 64, 64);
    ReadyTextureLoad load = ReadyTextureFile::Read(truncated);
    EXPECT_TRUE(load.broken);
    EXPECT_FALSE(load.texture);
    EXPECT_NE(load.error.find("1008 bytes is short of the 2048"), std::string::npos) << load.error;
    EXPECT_EQ(TextureRegistry::LiveCount(), live);

    // Nine bytes that declare the largest side are refused before anything is allocated.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    auto bomb = File(1, Texture::MAX_SIDE, Texture::MAX_SIDE);
    load = ReadyTextureFile::Read(bomb);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_TRUE(load.broken);
    EXPECT_NE(load.error.find("9 bytes is short"), std::string::npos) << load.error;
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "peak grew by " << after.ru_maxrss - before.ru_maxrss << " KB";

    std::vector<uint8_t> tiny = {1, 2, 3};
    EXPECT_TRUE(ReadyTextureFile::Read(tiny).broken);

    // A size no texture can have falls back to 1 x 1 uncompressed, which the bytes fill.
    auto huge = File(16, 100000, 4);
    load = ReadyTextureFile::Read(huge);
    ASSERT_TRUE(load.texture);
    EXPECT_EQ(load.texture->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(load.texture->Width(), 1);
    Texture::Destroy(load.texture);
}

TEST(GfxReadyTexture, WriteAppendsTheSizeLittleEndian) {
    Ref<Texture> t = Texture::Create(260, 4, TextureFormat::ETC2_RGB);
    auto bytes = ReadyTextureFile::Write(*t);
    ASSERT_EQ(bytes.size(), 65u * 8u + 8u);
    const std::vector<uint8_t> trailer(bytes.end() - 8, bytes.end());
    EXPECT_EQ(trailer, (std::vector<uint8_t>{4, 1, 0, 0, 4, 0, 0, 0}));
    Texture::Destroy(t);
}

TEST(GfxReadyTexture, EncodeInPlaceIsThePayloadAndItsTrailer) {
    // Sides that are not multiples of 4 and a large side's high bytes in the trailer.
    for (auto [w, h, alpha] : {std::tuple{13, 6, false}, std::tuple{8, 300, true}}) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + i / 7);
        const UnclearedBytes file = ReadyTextureFile::Encode(rgba.data(), w, h, alpha);
        const std::vector<uint8_t> built = ReadyTextureFile::Build(Etc2Encoder::Encode(rgba.data(), w, h, alpha), w, h);
        EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), built) << w << " x " << h;
    }
}
