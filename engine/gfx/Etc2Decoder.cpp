/*
 * Turns ETC2 payloads into RGBA8 pixels, one 4x4 block at a time. DecodeImage checks the size,
 * decodes each block into a small tile and copies out the part inside the picture.
 * DecodeColorBlock finds the mode from the block's own bits and passes the whole 64-bit word to
 * the decoder for it. Every mode writes through Put, which clamps the colour and leaves alpha
 * alone, so the alpha half can be decoded first. Nothing is carried from one block to the next.
 */
#include "engine/gfx/Etc2Decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Tables.h"

namespace engine {

using namespace etc2;

namespace {

// Both ends are inclusive: Bits(v, 60, 59) is a two-bit value.
int Bits(uint64_t v, int hi, int lo) { return static_cast<int>((v >> lo) & ((1ull << (hi - lo + 1)) - 1)); }
int SignExtend3(int v) { return v >= 4 ? v - 8 : v; }

void Put(uint8_t* out, int stride, int x, int y, int r, int g, int b) {
    uint8_t* p = out + y * stride + x * 4;
    p[0] = static_cast<uint8_t>(Clamp255(r));
    p[1] = static_cast<uint8_t>(Clamp255(g));
    p[2] = static_cast<uint8_t>(Clamp255(b));
}

// The two bits of an index lie 16 apart: pixel (1, 2) has i = 6 and takes its high bit from bit
// 22, its low bit from bit 6.
int PixelIndex(uint64_t bits, int x, int y) {
    int i = x * 4 + y;
    return static_cast<int>(((bits >> (i + 16)) & 1) << 1 | ((bits >> i) & 1));
}

void DecodePaint(uint64_t bits, const int paint[4][3], uint8_t* out, int stride) {
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const int* c = paint[PixelIndex(bits, x, y)];
            Put(out, stride, x, y, c[0], c[1], c[2]);
        }
}

void DecodeT(uint64_t bits, uint8_t* out, int stride) {
    // Bit 58 is skipped: it is the sign of the red delta, part of what makes red overflow, and
    // carries no colour.
    int r1 = (Bits(bits, 60, 59) << 2) | Bits(bits, 57, 56);
    int c1[3] = {Extend4(r1), Extend4(Bits(bits, 55, 52)), Extend4(Bits(bits, 51, 48))};
    int c2[3] = {Extend4(Bits(bits, 47, 44)), Extend4(Bits(bits, 43, 40)), Extend4(Bits(bits, 39, 36))};
    int d = DISTANCES[(Bits(bits, 35, 34) << 1) | Bits(bits, 32, 32)];
    int paint[4][3];
    for (int c = 0; c < 3; ++c) {
        paint[0][c] = c1[c];
        paint[1][c] = Clamp255(c2[c] + d);
        paint[2][c] = c2[c];
        paint[3][c] = Clamp255(c2[c] - d);
    }
    DecodePaint(bits, paint, out, stride);
}

void DecodeH(uint64_t bits, uint8_t* out, int stride) {
    int r1 = Bits(bits, 62, 59);
    int g1 = (Bits(bits, 58, 56) << 1) | Bits(bits, 52, 52);
    int b1 = (Bits(bits, 51, 51) << 3) | Bits(bits, 49, 47);
    int r2 = Bits(bits, 46, 43), g2 = Bits(bits, 42, 39), b2 = Bits(bits, 38, 35);
    int c1[3] = {Extend4(r1), Extend4(g1), Extend4(b1)};
    int c2[3] = {Extend4(r2), Extend4(g2), Extend4(b2)};
    int v1 = (c1[0] << 16) | (c1[1] << 8) | c1[2];
    int v2 = (c2[0] << 16) | (c2[1] << 8) | c2[2];
    // The lowest index bit is not stored but comes from the order of the two colours, compared as
    // 0xRRGGBB. With bit 34 set, bit 32 clear and v1 >= v2 the index is 4 + 0 + 1 = 5.
    int d = DISTANCES[(Bits(bits, 34, 34) << 2) | (Bits(bits, 32, 32) << 1) | (v1 >= v2 ? 1 : 0)];
    int paint[4][3];
    for (int c = 0; c < 3; ++c) {
        paint[0][c] = Clamp255(c1[c] + d);
        paint[1][c] = Clamp255(c1[c] - d);
        paint[2][c] = Clamp255(c2[c] + d);
        paint[3][c] = Clamp255(c2[c] - d);
    }
    DecodePaint(bits, paint, out, stride);
}

void DecodePlanar(uint64_t bits, uint8_t* out, int stride) {
    int o[3] = {Extend6(Bits(bits, 62, 57)), Extend7((Bits(bits, 56, 56) << 6) | Bits(bits, 54, 49)),
                Extend6((Bits(bits, 48, 48) << 5) | (Bits(bits, 44, 43) << 3) | Bits(bits, 41, 39))};
    int h[3] = {Extend6((Bits(bits, 38, 34) << 1) | Bits(bits, 32, 32)), Extend7(Bits(bits, 31, 25)),
                Extend6(Bits(bits, 24, 19))};
    int v[3] = {Extend6(Bits(bits, 18, 13)), Extend7(Bits(bits, 12, 6)), Extend6(Bits(bits, 5, 0))};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            int c[3];
            // o is the colour at (0, 0), h at (4, 0) and v at (0, 4); the + 2 rounds the division
            // by 4. With o = v = 0 and h = 255, pixel (3, 0) gets (765 + 2) >> 2 = 191. Results
            // can leave 0..255, which Put clamps.
            for (int k = 0; k < 3; ++k) c[k] = (x * (h[k] - o[k]) + y * (v[k] - o[k]) + 4 * o[k] + 2) >> 2;
            Put(out, stride, x, y, c[0], c[1], c[2]);
        }
}

void DecodeSubblocks(uint64_t bits, const int base[2][3], uint8_t* out, int stride) {
    int table[2] = {Bits(bits, 39, 37), Bits(bits, 36, 34)};
    bool flip = Bits(bits, 32, 32) != 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            // With flip the halves are top and bottom, without it left and right.
            int s = flip ? (y >= 2) : (x >= 2);
            int m = MODIFIERS[table[s]][PixelIndex(bits, x, y)];
            Put(out, stride, x, y, base[s][0] + m, base[s][1] + m, base[s][2] + m);
        }
}

}  // namespace

void Etc2Decoder::DecodeColorBlock(const uint8_t* block, uint8_t* out, int outStride) {
    uint64_t bits = ReadBigEndian64(block);
    int base[2][3];
    if (!Bits(bits, 33, 33)) {
        for (int c = 0; c < 3; ++c) {
            int hi = 63 - c * 8;
            base[0][c] = Extend4(Bits(bits, hi, hi - 3));
            base[1][c] = Extend4(Bits(bits, hi - 4, hi - 7));
        }
        DecodeSubblocks(bits, base, out, outStride);
        return;
    }
    int c1[3], c2[3];
    for (int c = 0; c < 3; ++c) {
        int hi = 63 - c * 8;
        c1[c] = Bits(bits, hi, hi - 4);
        // The delta is -4..3, so the sum can leave 0..31: 30 + 3 = 33 is an overflow, which
        // selects a mode instead of a colour.
        c2[c] = c1[c] + SignExtend3(Bits(bits, hi - 5, hi - 7));
    }
    // The order matters: once red overflows, the green and blue fields hold T data and may
    // overflow too, so they must not be tested first.
    if (c2[0] < 0 || c2[0] > 31) return DecodeT(bits, out, outStride);
    if (c2[1] < 0 || c2[1] > 31) return DecodeH(bits, out, outStride);
    if (c2[2] < 0 || c2[2] > 31) return DecodePlanar(bits, out, outStride);
    for (int c = 0; c < 3; ++c) {
        base[0][c] = Extend5(c1[c]);
        base[1][c] = Extend5(c2[c]);
    }
    DecodeSubblocks(bits, base, out, outStride);
}

bool Etc2Decoder::DecodeImage(const uint8_t* data, size_t size, int w, int h, bool withAlpha,
                              std::vector<uint8_t>& rgba) {
    if (w < 1 || h < 1 || size < PayloadSize(w, h, withAlpha)) return false;
    rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    const int bw = (w + 3) / 4, bh = (h + 3) / 4;
    const size_t blockBytes = withAlpha ? 16 : 8;
    uint8_t tile[16 * 4];
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            const uint8_t* block = data + (static_cast<size_t>(by) * bw + bx) * blockBytes;
            // The colour decoder never writes alpha, so this fill is what makes blocks without an
            // alpha half opaque.
            std::memset(tile, 255, sizeof tile);
            if (withAlpha) {
                EacAlpha::DecodeBlock(block, tile + 3, 4);
                block += 8;
            }
            DecodeColorBlock(block, tile, 16);
            // Blocks on the right and last rows may reach past the picture: with w = 10, the third
            // column (bx = 2) copies only 2 pixels per row.
            const int cw = std::min(4, w - bx * 4), ch = std::min(4, h - by * 4);
            for (int y = 0; y < ch; ++y)
                std::memcpy(&rgba[(static_cast<size_t>(by * 4 + y) * w + bx * 4) * 4], tile + y * 16, static_cast<size_t>(cw) * 4);
        }
    return true;
}

}  // namespace engine
