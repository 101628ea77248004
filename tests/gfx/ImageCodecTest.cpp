// Corrupt, truncated and oversized pictures fail cleanly with a reason.
#include <gtest/gtest.h>

#include <zlib.h>

#include "Fixtures.h"
#include "engine/gfx/JpegCodec.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/Texture.h"

using namespace engine;

namespace {
// A PNG whose header claims w x h, with a valid CRC so the size check is what stops it.
std::vector<uint8_t> PngHeaderClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = gfxtest::Png(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, w);
    put32(20, h);
    put32(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}
}  // namespace

TEST(GfxImageCodecs, BrokenPicturesFailWithAReason) {
    auto png = gfxtest::Png(gfxtest::PhotoLike(32, 32), 32, 32);
    auto jpeg = gfxtest::Jpeg(64, 48);
    ASSERT_TRUE(PngCodec::Decode(png.data(), png.size()).Ok);
    ASSERT_TRUE(JpegCodec::Decode(jpeg.data(), jpeg.size()).Ok);

    auto pngCrc = png;
    pngCrc[40] ^= 0xFF;  // inside IDAT: the CRC no longer matches
    auto jpegBody = jpeg;
    // The frame header (SOF0) declaring a height of 0.
    for (size_t i = 0; i + 8 < jpegBody.size(); ++i)
        if (jpegBody[i] == 0xFF && jpegBody[i + 1] == 0xC0) {
            jpegBody[i + 5] = jpegBody[i + 6] = 0;
            break;
        }
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"png truncated", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png only signature", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png bad crc", pngCrc},
        {"png too large", PngHeaderClaiming(16385, 16)},
        {"png too many pixels", PngHeaderClaiming(16384, 16384)},
        {"jpeg truncated", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg only magic", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"jpeg zero height", jpegBody},
        {"not a picture", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        Ref<Texture> t = Texture::Create(2, 2, TextureFormat::RGBA32);
        std::string error;
        EXPECT_FALSE(Texture::DecodeImage(*t, c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(t->Width(), 2) << c.name << ": a failed decode leaves the texture as it was";
        Texture::Destroy(t);
    }
}
