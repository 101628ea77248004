#pragma once
// The alpha half of an ETC2 RGBA8 block, shared by the picture loop (edge tiles) and the
// row encoders of every instruction set.
#include <emmintrin.h>
#if defined(__SSSE3__)
#include <tmmintrin.h>
#endif

#include <cstddef>
#include <cstdint>

#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Tables.h"

namespace engine::etc2 {

// The 16 alphas of a block, row-major: byte 3 of each pixel, a row's four side by side.
inline __m128i GatherAlpha(const uint8_t* pixels, size_t stride) {
#if defined(__SSSE3__)
    const __m128i pick = _mm_setr_epi8(3, 7, 11, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    __m128i rows[4];
    for (int y = 0; y < 4; ++y)
        rows[y] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + y * stride)), pick);
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(rows[0], rows[1]), _mm_unpacklo_epi32(rows[2], rows[3]));
#else
    alignas(16) uint8_t bytes[16];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bytes[y * 4 + x] = pixels[y * stride + x * 4 + 3];
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
#endif
}

// The alpha half of an RGBA8 block; true when nothing shows, and the colour half has
// been written too, as the colour search would write it. Blocks of one cut-out alpha
// (0 or 255 throughout, most of a skin) skip the alpha encoder.
inline bool EncodeAlphaHalf(__m128i alpha, uint8_t* block, bool highQuality, EacAlpha::Simd simd) {
    const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_setzero_si128()));
    if (zero == 0xFFFF) {
        EacAlpha::EncodeFlat(0, block);
        WriteBigEndian64(block + 8, INVISIBLE_COLOR_BLOCK);
        return true;
    }
    if (zero == 0 && _mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_set1_epi8(-1))) == 0xFFFF) {
        EacAlpha::EncodeFlat(255, block);
        return false;
    }
    alignas(16) uint8_t bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), alpha);
    EacAlpha::EncodeBlock(bytes, block, highQuality, simd);
    return false;
}

}  // namespace engine::etc2
