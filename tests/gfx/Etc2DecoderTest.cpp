// The decoder against blocks laid out by hand from the format's bit tables.
#include <gtest/gtest.h>

#include <array>

#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Decoder.h"

using engine::EacAlpha;
using engine::Etc2Decoder;

namespace {

// A 64-bit block assembled field by field, written big-endian.
struct BlockBits {
    uint64_t v = 0;
    BlockBits& Set(int hi, int lo, uint64_t value) {
        v |= (value & ((1ull << (hi - lo + 1)) - 1)) << lo;
        return *this;
    }
    std::array<uint8_t, 8> Bytes() const {
        std::array<uint8_t, 8> b{};
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (56 - 8 * i));
        return b;
    }
};

// Index bits that give pixel (x, y) the index y: column order i = x*4+y.
constexpr uint64_t ROW_INDICES = 0xCCCCAAAAull;

using Rgb = std::array<int, 3>;

struct ModeCase {
    const char* name;
    uint64_t bits;
    Rgb expected[4][4];  // [y][x]
};

ModeCase Individual() {
    // R1 8, G1 4, B1 2 | R2 1, G2 2, B2 3 (4-bit, x17); tables 0 and 1; no flip; index 0 (+a).
    BlockBits b;
    b.Set(63, 60, 8).Set(59, 56, 1).Set(55, 52, 4).Set(51, 48, 2).Set(47, 44, 2).Set(43, 40, 3);
    b.Set(39, 37, 0).Set(36, 34, 1).Set(33, 33, 0).Set(32, 32, 0);
    ModeCase c{"individual", b.v, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.expected[y][x] = x < 2 ? Rgb{136 + 2, 68 + 2, 34 + 2} : Rgb{17 + 5, 34 + 5, 51 + 5};
    return c;
}

ModeCase Differential() {
    // Base 5-bit (16, 8, 0), deltas (+1, -1, 0); tables 2 and 0; flip (top / bottom); index 3 (-b).
    BlockBits b;
    b.Set(63, 59, 16).Set(58, 56, 1).Set(55, 51, 8).Set(50, 48, 7).Set(47, 43, 0).Set(42, 40, 0);
    b.Set(39, 37, 2).Set(36, 34, 0).Set(33, 33, 1).Set(32, 32, 1).Set(31, 0, 0xFFFFFFFFull);
    ModeCase c{"differential", b.v, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.expected[y][x] = y < 2 ? Rgb{132 - 29, 66 - 29, 0} : Rgb{140 - 8, 57 - 8, 0};
    return c;
}

ModeCase TMode() {
    // c1 (10, 5, 0), c2 (2, 4, 6); distance index 2 (11). Red overflows: 30 + 2.
    BlockBits b;
    b.Set(63, 61, 7).Set(60, 59, 2).Set(58, 58, 0).Set(57, 56, 2).Set(55, 52, 5).Set(51, 48, 0);
    b.Set(47, 44, 2).Set(43, 40, 4).Set(39, 36, 6).Set(35, 34, 1).Set(33, 33, 1).Set(32, 32, 0).Set(31, 0, ROW_INDICES);
    ModeCase c{"T", b.v, {}};
    const Rgb paint[4] = {{170, 85, 0}, {34 + 11, 68 + 11, 102 + 11}, {34, 68, 102}, {34 - 11, 68 - 11, 102 - 11}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.expected[y][x] = paint[y];
    return c;
}

ModeCase HMode() {
    // c1 (8, 8, 8), c2 (4, 4, 4); da 0, db 1, c1 >= c2 gives the low bit: distance index 3 (16).
    // Red stays in range (24 - 4), green overflows (1 - 4).
    BlockBits b;
    b.Set(63, 63, 1).Set(62, 59, 8).Set(58, 56, 4).Set(55, 53, 0).Set(52, 52, 0).Set(51, 51, 1).Set(50, 50, 1);
    b.Set(49, 47, 0).Set(46, 43, 4).Set(42, 39, 4).Set(38, 35, 4).Set(34, 34, 0).Set(33, 33, 1).Set(32, 32, 1);
    b.Set(31, 0, ROW_INDICES);
    ModeCase c{"H", b.v, {}};
    const int paint[4] = {136 + 16, 136 - 16, 68 + 16, 68 - 16};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.expected[y][x] = {paint[y], paint[y], paint[y]};
    return c;
}

ModeCase Planar() {
    // O black, H red 63 (255), V green 127 (255): red grows along x, green along y.
    // Blue overflows (0 - 4).
    BlockBits b;
    b.Set(42, 42, 1).Set(33, 33, 1).Set(38, 34, 31).Set(32, 32, 1).Set(12, 6, 127);
    ModeCase c{"planar", b.v, {}};
    const int ramp[4] = {0, 64, 128, 191};  // (i * 255 + 2) >> 2
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.expected[y][x] = {ramp[x], ramp[y], 0};
    return c;
}

}  // namespace

TEST(GfxEtc2Decoder, DecodesEachModeOfHandMadeBlocks) {
    for (const ModeCase& c : {Individual(), Differential(), TMode(), HMode(), Planar()}) {
        BlockBits bits{c.bits};
        auto bytes = bits.Bytes();
        uint8_t out[64] = {};
        Etc2Decoder::DecodeColorBlock(bytes.data(), out, 16);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(out[y * 16 + x * 4 + k], c.expected[y][x][k]) << c.name << " pixel " << x << "," << y << " channel " << k;
    }
}

TEST(GfxEtc2Decoder, DecodesEacAlphaAndClamps) {
    // Base 128, multiplier 2, table 0; pixel i (column order) has index i % 8.
    BlockBits b;
    b.Set(63, 56, 128).Set(55, 52, 2).Set(51, 48, 0);
    for (int i = 0; i < 16; ++i) b.Set(47 - 3 * i, 45 - 3 * i, i % 8);
    const int table0[8] = {-3, -6, -9, -15, 2, 5, 8, 14};
    auto bytes = b.Bytes();
    uint8_t alpha[16];
    EacAlpha::DecodeBlock(bytes.data(), alpha, 1);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(alpha[y * 4 + x], 128 + 2 * table0[(x * 4 + y) % 8]);

    BlockBits high;  // 250 + 14 * 15 clamps to 255
    high.Set(63, 56, 250).Set(55, 52, 15).Set(51, 48, 0);
    for (int i = 0; i < 16; ++i) high.Set(47 - 3 * i, 45 - 3 * i, 7);
    bytes = high.Bytes();
    EacAlpha::DecodeBlock(bytes.data(), alpha, 1);
    EXPECT_EQ(alpha[5], 255);
}

TEST(GfxEtc2Decoder, PlacesBlocksBottomRowFirstAndRejectsShortPayloads) {
    // Two blocks stacked: the first (flat 0x11) is texture rows 0-3, the second rows 4-7.
    BlockBits low, up;
    low.Set(63, 60, 1).Set(59, 56, 1).Set(55, 52, 1).Set(51, 48, 1).Set(47, 44, 1).Set(43, 40, 1);
    up.Set(63, 60, 9).Set(59, 56, 9).Set(55, 52, 9).Set(51, 48, 9).Set(47, 44, 9).Set(43, 40, 9);
    std::vector<uint8_t> payload;
    for (auto& blk : {low, up}) {
        auto bytes = blk.Bytes();
        payload.insert(payload.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Etc2Decoder::DecodeImage(payload.data(), payload.size(), 4, 8, false, rgba));
    EXPECT_EQ(rgba[0], 17 + 2);
    EXPECT_EQ(rgba[(7 * 4) * 4], 153 + 2);
    EXPECT_EQ(rgba[3], 255);
    EXPECT_FALSE(Etc2Decoder::DecodeImage(payload.data(), payload.size() - 1, 4, 8, false, rgba));
}
