// Every instruction set of the block encoder writes the bytes of the plain reference, and
// the shared pictures keep their quality floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "BenchImages.h"
#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Decoder.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/ImageMetrics.h"

using namespace engine;

namespace {

// Random blocks of the kinds that reach each mode: noise, flat with a little grain,
// gradients, two-colour edges, planes of any slope (clipped at 0 and 255, where the
// planar fit's corners leave the range); some with transparent pixels and partial alpha.
void RandomBlock(std::mt19937& rng, uint8_t px[64]) {
    const int kind = static_cast<int>(rng() % 6);
    int a[4], c[4], slope[4];
    for (int k = 0; k < 4; ++k) {
        a[k] = static_cast<int>(rng() % 256);
        c[k] = static_cast<int>(rng() % 256);
        slope[k] = static_cast<int>(rng() % 129) - 64;
    }
    const int spread = 1 + static_cast<int>(rng() % 64);
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4, y = i / 4;
        for (int k = 0; k < 4; ++k) {
            int v;
            switch (kind) {
                case 0: v = static_cast<int>(rng() % 256); break;
                case 1: v = a[k] + static_cast<int>(rng() % spread) - spread / 2; break;
                case 2: v = a[k] + (x * (c[k] - a[k]) + y * (spread - 32)) / 4; break;
                case 3: v = (x + y < 4 ? a[k] : c[k]) + static_cast<int>(rng() % 5) - 2; break;
                case 4: v = a[k] + x * (c[k] - 128) / 2 + y * slope[k] + static_cast<int>(rng() % 3) - 1; break;
                default: v = (rng() % 3 ? a[k] : c[k]); break;
            }
            px[i * 4 + k] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
    }
    if (rng() % 4 == 0)
        for (int i = 0; i < 16; ++i) if (rng() % 3 == 0) px[i * 4 + 3] = 0;
}

}  // namespace

// One instruction set per run, so that a set this processor lacks shows as skipped.
class GfxEtc2EncoderSimdSet : public ::testing::TestWithParam<Etc2Simd> {};

TEST_P(GfxEtc2EncoderSimdSet, AMillionRandomBlocksMatchTheScalarReference) {
    const Etc2Simd simd = GetParam();
    if (!Etc2Encoder::Supports(simd)) GTEST_SKIP() << "this processor lacks the set; its blocks were not compared";
    std::mt19937 rng(2024);
    uint8_t px[64], alpha[16], ref[8], got[8];
    for (int n = 0; n < 1000000; ++n) {
        RandomBlock(rng, px);
        // High effort is about 12 times the work: every 16th block.
        const Etc2Effort effort = n % 16 == 0 ? Etc2Effort::High : Etc2Effort::Normal;
        const bool alphaAware = n % 2 == 1;
        Etc2Encoder::EncodeColorBlock(px, alphaAware, effort, ref, Etc2Simd::Scalar);
        Etc2Encoder::EncodeColorBlock(px, alphaAware, effort, got, simd);
        ASSERT_EQ(std::memcmp(ref, got, 8), 0) << "block " << n;
        if (simd == Etc2Simd::Sse41 && n % 4 == 0) {
            for (int i = 0; i < 16; ++i) alpha[i] = px[i * 4 + 3];
            const bool high = n % 8 == 0;
            EacAlpha::EncodeBlock(alpha, ref, high, EacAlpha::Simd::Scalar);
            EacAlpha::EncodeBlock(alpha, got, high, EacAlpha::Simd::Sse41);
            ASSERT_EQ(std::memcmp(ref, got, 8), 0) << "alpha block " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, GfxEtc2EncoderSimdSet, ::testing::Values(Etc2Simd::Sse41, Etc2Simd::Avx2, Etc2Simd::Avx512),
                         [](const ::testing::TestParamInfo<Etc2Simd>& info) {
                             switch (info.param) {
                                 case Etc2Simd::Sse41: return std::string("Sse41");
                                 case Etc2Simd::Avx2: return std::string("Avx2");
                                 default: return std::string("Avx512");
                             }
                         });

namespace {

struct Floor {
    const char* Name;
    double Normal, High;  // RGB dB (the skin: visible colour)
};
// Pictures top row first, as other encoders' tools read them. Normal effort: no lower than
// before the SIMD rework (its two-decimal figures, less rounding); high effort: the strongest
// public encoder's default effort on the photos, garden a little under its own figure.
constexpr Floor FLOORS[] = {
    {"wall_ladybird.png", 46.755, 46.76}, {"wall_wood.png", 45.325, 46.00},       {"wall_raindrops.png", 47.015, 47.12},
    {"icon_garden.png", 36.755, 37.20},   {"icon_yellowflower.png", 36.745, 37.27}, {"skin_64.png", 37.80, 39.00},
};

}  // namespace

TEST(GfxEtc2EncoderSimd, SharedPicturesKeepTheirQualityAndMatchTheReference) {
    int found = 0;
    for (const Floor& floor : FLOORS) {
        gfxtest::BenchImage image;
        if (!gfxtest::LoadBenchImage(floor.Name, image)) continue;
        ++found;
        const bool skin = std::strncmp(floor.Name, "skin", 4) == 0;
        if (!skin)
            for (size_t i = 3; i < image.Rgba.size(); i += 4) image.Rgba[i] = 255;
        const size_t pixels = static_cast<size_t>(image.Width) * image.Height;
        for (Etc2Effort effort : {Etc2Effort::Normal, Etc2Effort::High}) {
            const auto payload = Etc2Encoder::Encode(image.Rgba.data(), image.Width, image.Height, skin, {effort, 0});
            std::vector<uint8_t> back;
            ASSERT_TRUE(Etc2Decoder::DecodeImage(payload.data(), payload.size(), image.Width, image.Height, skin, back));
            const bool high = effort == Etc2Effort::High;
            EXPECT_GE(ImageMetrics::RgbPsnr(image.Rgba.data(), back.data(), pixels, skin), high ? floor.High : floor.Normal)
                << floor.Name << (high ? " high" : " normal");
            // The skin's alpha is 0, 128 and 255 only: exact.
            if (skin) { EXPECT_EQ(ImageMetrics::MaxAlphaError(image.Rgba.data(), back.data(), pixels), 0) << floor.Name; }
            for (Etc2Simd simd : {Etc2Simd::Scalar, Etc2Simd::Sse41, Etc2Simd::Avx2, Etc2Simd::Avx512}) {
                if (!Etc2Encoder::Supports(simd)) continue;
                if (high && simd == Etc2Simd::Scalar && !skin) continue;  // the random blocks cover it; slow
                EXPECT_EQ(Etc2Encoder::Encode(image.Rgba.data(), image.Width, image.Height, skin, {effort, 0, simd}), payload)
                    << floor.Name << " set " << static_cast<int>(simd);
            }
        }
    }
    if (!found) GTEST_SKIP() << "no shared bench pictures beside the checkout (set BLOCKSHELF_BENCH_IMAGES)";
}
