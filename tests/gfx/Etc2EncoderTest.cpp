// Encoder quality floors on generated fixtures and thread-count independence.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Decoder.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/ImageMetrics.h"

#include <algorithm>
#include <random>
#include <thread>

using namespace engine;

namespace {
std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& rgba, int w, int h, bool alpha, Etc2EncodeOptions options = {}) {
    std::vector<uint8_t> payload = Etc2Encoder::Encode(rgba.data(), w, h, alpha, options);
    EXPECT_EQ(payload.size(), Etc2Decoder::PayloadSize(w, h, alpha));
    std::vector<uint8_t> back;
    EXPECT_TRUE(Etc2Decoder::DecodeImage(payload.data(), payload.size(), w, h, alpha, back));
    return back;
}
}  // namespace

TEST(GfxEtc2Encoder, PhotoLikeCropKeepsItsQuality) {
    const int w = 96, h = 64;
    auto photo = gfxtest::PhotoLike(w, h);
    for (Etc2Effort effort : {Etc2Effort::Normal, Etc2Effort::High}) {
        auto back = RoundTrip(photo, w, h, false, {effort, 1});
        EXPECT_GE(ImageMetrics::RgbPsnr(photo.data(), back.data(), w * h), effort == Etc2Effort::High ? 39.0 : 38.0);
    }
}

TEST(GfxEtc2Encoder, SkinColourIgnoresTransparentPixelsAndAlphaStaysExactOnFlatAreas) {
    auto skin = gfxtest::PixelArtSkin();
    auto back = RoundTrip(skin, 64, 64, true);
    EXPECT_GE(ImageMetrics::RgbPsnr(skin.data(), back.data(), 64 * 64, true), 35.0);
    // The skin's alpha is flat per block (0, 128 or 255): exact.
    EXPECT_EQ(ImageMetrics::MaxAlphaError(skin.data(), back.data(), 64 * 64), 0);
}

TEST(GfxEtc2Encoder, SmoothAlphaRampStaysClose) {
    uint8_t alpha[16], block[8], out[16];
    for (int i = 0; i < 16; ++i) alpha[i] = static_cast<uint8_t>(40 + i * 9);
    EacAlpha::EncodeBlock(alpha, block);
    EacAlpha::DecodeBlock(block, out, 1);
    // Eight levels over a span of 135: no pixel further than about half a step.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(out[i], alpha[i], 10) << i;
}

TEST(GfxEtc2Encoder, AlphaOfZeroFullAndOneLevelBetweenIsExact) {
    // The levels skins use: cut-outs (0, 255) and one translucent level beside them.
    const std::vector<std::vector<uint8_t>> levelSets = {
        {0, 255}, {0, 128, 255}, {0, 128}, {120, 255}, {0, 150}, {0, 150, 255}, {120, 0, 255}, {0, 37}};
    for (const auto& levels : levelSets)
        for (bool high : {false, true})
            for (EacAlpha::Simd simd : {EacAlpha::Simd::Scalar, EacAlpha::Simd::Sse41}) {
                uint8_t alpha[16], block[8], out[16];
                for (int i = 0; i < 16; ++i) alpha[i] = levels[(i * 7 + i / 5) % levels.size()];
                EacAlpha::EncodeBlock(alpha, block, high, simd);
                EacAlpha::DecodeBlock(block, out, 1);
                for (int i = 0; i < 16; ++i)
                    ASSERT_EQ(out[i], alpha[i]) << "pixel " << i << " of a set starting " << int(levels[0]) << ", "
                                                << int(levels[1]) << (high ? " high" : "");
            }
}

TEST(GfxEtc2Encoder, FlatAndExtremeBlocksAreExact) {
    for (uint8_t value : {0, 17, 128, 255}) {
        std::vector<uint8_t> flat(8 * 8 * 4, value);
        auto back = RoundTrip(flat, 8, 8, true);
        EXPECT_EQ(ImageMetrics::MaxAlphaError(flat.data(), back.data(), 64), 0) << int(value);
        if (value == 0) continue;  // invisible colour is free
        EXPECT_GE(ImageMetrics::RgbPsnr(flat.data(), back.data(), 64), 42.0) << int(value);  // within 2 levels
    }
}

TEST(GfxEtc2Encoder, OutputIsTheSameOnAnyNumberOfThreads) {
    const int w = 200, h = 132;  // not multiples of 4: edge blocks repeat the last pixels
    auto photo = gfxtest::PhotoLike(w, h);
    for (bool alpha : {false, true}) {
        auto one = Etc2Encoder::Encode(photo.data(), w, h, alpha, {Etc2Effort::Normal, 1});
        for (unsigned threads : {2u, 7u, 0u}) EXPECT_EQ(Etc2Encoder::Encode(photo.data(), w, h, alpha, {Etc2Effort::Normal, threads}), one);
    }
}

TEST(GfxEtc2Encoder, EncodeIntoWritesEveryByteOfAnUnclearedBuffer) {
    const int w = 200, h = 132;
    auto photo = gfxtest::PhotoLike(w, h);
    // Transparent corners too: the blocks where nothing shows have their own path.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) photo[(static_cast<size_t>(y) * w + x) * 4 + 3] = 0;
    for (bool alpha : {false, true})
        for (unsigned threads : {1u, 0u}) {
            const size_t size = Etc2Encoder::PayloadSize(w, h, alpha);
            std::vector<uint8_t> buffer(size + 1, 0xA5);
            Etc2Encoder::EncodeInto(photo.data(), w, h, alpha, buffer.data(), {Etc2Effort::Normal, threads});
            EXPECT_EQ(buffer.back(), 0xA5) << "wrote past the payload";
            buffer.pop_back();
            EXPECT_EQ(buffer, Etc2Encoder::Encode(photo.data(), w, h, alpha, {Etc2Effort::Normal, 1})) << alpha << " " << threads;
        }
    EXPECT_EQ(Etc2Encoder::PayloadSize(0, 5, false), 0u);
}

TEST(GfxEtc2Encoder, CallersOnSeveralThreadsShareTheWorkersSafely) {
    const int w = 256, h = 256;
    auto photo = gfxtest::PhotoLike(w, h);
    const auto expected = Etc2Encoder::Encode(photo.data(), w, h, false, {Etc2Effort::Normal, 1});
    std::vector<std::vector<uint8_t>> got(6);
    std::vector<std::thread> callers;
    for (size_t i = 0; i < got.size(); ++i)
        callers.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) got[i] = Etc2Encoder::Encode(photo.data(), w, h, false, {Etc2Effort::Normal, 0});
        });
    for (auto& caller : callers) caller.join();
    for (const auto& payload : got) EXPECT_EQ(payload, expected);
}

// The picture encoder reads whole blocks in place, a row at a time, and edge blocks through
// a tile; either way a block's bytes are those of the block encoders on its 16 pixels.
TEST(GfxEtc2Encoder, EveryBlockOfAPictureIsItsPixelsEncodedAlone) {
    const int w = 22, h = 14;  // whole blocks, and edge blocks that repeat the last row / column
    auto photo = gfxtest::PhotoLike(w, h);
    // Alpha of every kind the alpha half tells apart: hidden, cut out, levels between.
    for (int i = 0; i < w * h; ++i) photo[static_cast<size_t>(i) * 4 + 3] = static_cast<uint8_t>(i % 7 == 0 ? 0 : i % 5 == 0 ? 128 + i % 50 : 255);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) photo[(static_cast<size_t>(y) * w + 4 + x) * 4 + 3] = 0;  // a block where nothing shows
    for (Etc2Effort effort : {Etc2Effort::Normal, Etc2Effort::High}) {
        const auto rgba = Etc2Encoder::Encode(photo.data(), w, h, true, {effort, 1});
        const auto payload = Etc2Encoder::Encode(photo.data(), w, h, false, {effort, 1});
        const int bw = (w + 3) / 4;
        for (int by = 0; by < (h + 3) / 4; ++by)
            for (int bx = 0; bx < bw; ++bx) {
                uint8_t tile[64], expected[8];
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        const int sx = std::min(bx * 4 + x, w - 1), sy = std::min(by * 4 + y, h - 1);
                        std::copy_n(&photo[(static_cast<size_t>(sy) * w + sx) * 4], 4, tile + (y * 4 + x) * 4);
                    }
                Etc2Encoder::EncodeColorBlock(tile, false, effort, expected);
                EXPECT_TRUE(std::equal(expected, expected + 8, payload.begin() + (by * bw + bx) * 8))
                    << "block " << bx << ", " << by;
                uint8_t alphas[16], alone[16];
                for (int i = 0; i < 16; ++i) alphas[i] = tile[i * 4 + 3];
                EacAlpha::EncodeBlock(alphas, alone, effort == Etc2Effort::High);
                Etc2Encoder::EncodeColorBlock(tile, true, effort, alone + 8);
                EXPECT_TRUE(std::equal(alone, alone + 16, rgba.begin() + (by * bw + bx) * 16))
                    << "RGBA8 block " << bx << ", " << by;
            }
    }
}

// Skins and textures repeat blocks, and a block searched before takes its bytes from a
// memo of the picture's blocks: every repeat must still get its own pixels' bytes, and a
// block that differs in one byte anywhere (its last pixel, or only where it shows) must
// not pass for one seen before, nor may blocks seen once each (more than the memo holds).
TEST(GfxEtc2Encoder, RepeatedAndNearlyRepeatedBlocksGetTheBytesOfTheirOwnPixels) {
    const int w = 128, h = 64;  // 32 x 16 blocks, every one whole
    std::mt19937 rng(7);
    std::vector<uint8_t> bases[4];
    for (auto& base : bases) {
        base.resize(64);
        for (size_t i = 0; i < 64; ++i) base[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : rng() % 256);  // noise: past planar
    }
    std::vector<uint8_t> picture(static_cast<size_t>(w) * h * 4);
    for (int by = 0; by < h / 4; ++by)
        for (int bx = 0; bx < w / 4; ++bx) {
            std::vector<uint8_t> block = bases[(bx + by) % 4];
            switch ((bx * 3 + by) % 5) {
                case 1: block[62] ^= 1; break;  // the last pixel's blue
                case 2: block[3] = 0; break;  // a pixel hidden: RGBA8 colour differs
                case 3: block[35] = 128; break;  // alpha only: RGB ignores it
                case 4:  // a block of its own
                    for (size_t i = 0; i < 64; ++i) if (i % 4 != 3) block[i] = static_cast<uint8_t>(rng() % 256);
                    break;
                default: break;  // an exact repeat
            }
            for (int y = 0; y < 4; ++y)
                std::copy_n(block.begin() + y * 16, 16, picture.begin() + ((static_cast<size_t>(by) * 4 + y) * w + bx * 4) * 4);
        }
    for (Etc2Simd simd : {Etc2Simd::Scalar, Etc2Simd::Sse41, Etc2Simd::Avx2, Etc2Simd::Avx512}) {
        if (!Etc2Encoder::Supports(simd)) continue;
        for (Etc2Effort effort : {Etc2Effort::Normal, Etc2Effort::High})
            for (bool alpha : {false, true}) {
                const auto payload = Etc2Encoder::Encode(picture.data(), w, h, alpha, {effort, 1, simd});
                const size_t blockBytes = alpha ? 16 : 8;
                for (int by = 0; by < h / 4; ++by)
                    for (int bx = 0; bx < w / 4; ++bx) {
                        uint8_t tile[64], expected[8];
                        for (int y = 0; y < 4; ++y)
                            std::copy_n(&picture[((static_cast<size_t>(by) * 4 + y) * w + bx * 4) * 4], 16, tile + y * 16);
                        Etc2Encoder::EncodeColorBlock(tile, alpha, effort, expected, Etc2Simd::Scalar);
                        const auto at = payload.begin() + static_cast<long>((by * (w / 4) + bx) * blockBytes + blockBytes - 8);
                        EXPECT_TRUE(std::equal(expected, expected + 8, at))
                            << "block " << bx << ", " << by << " set " << static_cast<int>(simd) << " alpha " << alpha;
                    }
            }
    }
}
