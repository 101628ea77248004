// Bringing a PNG into the skin maker: sizes kept, the 64 x 32 upgrade, refusals.
#include <gtest/gtest.h>

#include "app/skinmaker/editor/SkinImport.h"
#include "engine/gfx/PngCodec.h"

using namespace app::SkinMaker;
using engine::Color32;

namespace {

/// PNG bytes of a w x h picture; `at(x, top)` gives each pixel, rows counted from the top.
template <typename F>
std::vector<uint8_t> Png(int w, int h, F at) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int top = 0; top < h; ++top)
        for (int x = 0; x < w; ++x) {
            Color32 c = at(x, top);
            uint8_t* p = &rgba[(static_cast<size_t>(top) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return engine::PngCodec::Encode(rgba.data(), w, h, 4);
}

/// Every texel of the legacy picture its own colour.
Color32 Unique(int x, int top) { return {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(top * 8), 100, 255}; }

struct Area {
    int x, top, w, h;
};

}  // namespace

TEST(LegacySkinUpgrade, CopiesThePictureAndBuildsTheLeftLimbsFromTheRightOnesFlipped) {
    auto result = ImportSkinPng(Png(64, 32, Unique));
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_TRUE(result.Upgraded);
    ASSERT_EQ(result.Width, 64);
    ASSERT_EQ(result.Height, 64);
    // Expected picture, top row first: the old one above, transparent below, then
    // each face of the right leg and arm copied flipped into the left one's place
    // (texture coordinates from the top, as skins are usually described).
    std::vector<Color32> expected(64 * 64);
    for (int top = 0; top < 32; ++top)
        for (int x = 0; x < 64; ++x) expected[static_cast<size_t>(top) * 64 + x] = Unique(x, top);
    struct Copy {
        Area from;
        int toX, toTop;
    };
    const Copy copies[] = {
        // Leg: top, bottom, outer side to inner side, front, inner to outer, back.
        {{4, 16, 4, 4}, 20, 48},  {{8, 16, 4, 4}, 24, 48},   {{0, 20, 4, 12}, 24, 52},
        {{4, 20, 4, 12}, 20, 52}, {{8, 20, 4, 12}, 16, 52},  {{12, 20, 4, 12}, 28, 52},
        // Arm, the same 16 pixels further right and 16 further left.
        {{44, 16, 4, 4}, 36, 48}, {{48, 16, 4, 4}, 40, 48},  {{40, 20, 4, 12}, 40, 52},
        {{44, 20, 4, 12}, 36, 52}, {{48, 20, 4, 12}, 32, 52}, {{52, 20, 4, 12}, 44, 52},
    };
    for (const Copy& c : copies)
        for (int dy = 0; dy < c.from.h; ++dy)
            for (int dx = 0; dx < c.from.w; ++dx)
                expected[static_cast<size_t>(c.toTop + dy) * 64 + c.toX + c.from.w - 1 - dx] = Unique(c.from.x + dx, c.from.top + dy);
    for (int top = 0; top < 64; ++top)
        for (int x = 0; x < 64; ++x) {
            Color32 got = result.Pixels[static_cast<size_t>(63 - top) * 64 + x];
            Color32 want = expected[static_cast<size_t>(top) * 64 + x];
            ASSERT_EQ(got, want) << "texel " << x << ", " << top << " from the top";
        }
}

TEST(SkinImportFiles, KeepsSquareSkinsAsTheyAre) {
    for (int side : {64, 128}) {
        auto result = ImportSkinPng(Png(side, side, [](int x, int top) { return Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(top), 0, 200}; }));
        ASSERT_TRUE(result.Ok) << result.Error;
        EXPECT_FALSE(result.Upgraded);
        EXPECT_EQ(result.Width, side);
        EXPECT_EQ(result.Height, side);
        // Row 0 is the bottom.
        EXPECT_EQ(result.Pixels[0], (Color32{0, static_cast<uint8_t>(side - 1), 0, 200}));
    }
}

TEST(SkinImportFiles, RefusesOtherFilesAndSaysWhy) {
    auto grey = [](int, int) { return Color32{9, 9, 9, 255}; };
    std::vector<uint8_t> huge = Png(64, 64, grey);
    huge.resize(MAX_IMPORT_BYTES + 1);
    std::vector<uint8_t> truncated = Png(64, 64, grey);
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG"},
        {"empty", {}, "not a PNG"},
        {"over 1 MiB", huge, "at most 1 MiB"},
        {"over 1024 px", Png(1100, 8, grey), "at most 1024 pixels"},
        {"32 x 32", Png(32, 32, grey), "32 x 32"},
        {"64 x 48", Png(64, 48, grey), "64 x 48"},
        {"128 x 64", Png(128, 64, grey), "128 x 64"},
        {"truncated", truncated, "cannot be read"},
    };
    for (const Case& c : cases) {
        auto result = ImportSkinPng(c.bytes);
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_NE(result.Error.find(c.reason), std::string::npos) << c.name << ": " << result.Error;
        EXPECT_TRUE(result.Pixels.empty()) << c.name;
    }
    EXPECT_NE(ImportSkinFile("/nonexistent/skin.png").Error.find("cannot be read"), std::string::npos);
}
