#pragma once
// EAC 8-bit alpha blocks, the first 8 bytes of each ETC2 RGBA8 block.
//
// Layout (big-endian 64 bits): base alpha (8), multiplier (4), table index (4), then
// sixteen 3-bit pixel indices in column order (index x*4+y). A pixel's alpha is
// clamp(base + EAC_TABLES[table][index] * multiplier, 0, 255).
#include <cstdint>

namespace engine {

class EacAlpha {
public:
    /// Writes 16 alphas to out[(y*4+x)*pixelStride], y*4+x in block row-major order.
    static void DecodeBlock(const uint8_t* block, uint8_t* out, int pixelStride);

    /// Index search of the encoder: SSE4.1 or the plain reference (the same bytes).
    enum class Simd { Scalar, Sse41 };

    /// Encodes 16 alphas given row-major (alpha[y*4+x]). A flat block is exact; others
    /// come from a search over tables, multipliers and a few bases (more with highQuality).
    static void EncodeBlock(const uint8_t* alpha, uint8_t* block, bool highQuality = false, Simd simd = Simd::Sse41);
    /// The block EncodeBlock writes for sixteen alphas of one value.
    static void EncodeFlat(int value, uint8_t* block);
};

}  // namespace engine
