#include "engine/gfx/EacAlpha.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <smmintrin.h>

#include "engine/gfx/Etc2Tables.h"

namespace engine {

using namespace etc2;

void EacAlpha::DecodeBlock(const uint8_t* block, uint8_t* out, int pixelStride) {
    uint64_t bits = ReadBigEndian64(block);
    int base = static_cast<int>(bits >> 56);
    int mult = static_cast<int>((bits >> 52) & 15);
    const int* table = EAC_TABLES[(bits >> 48) & 15];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            int idx = static_cast<int>((bits >> (45 - 3 * (x * 4 + y))) & 7);
            out[(y * 4 + x) * pixelStride] = static_cast<uint8_t>(Clamp255(base + table[idx] * mult));
        }
}

namespace {

// Every pixel at index 4 (binary 100), pixel 0 in the top bits.
constexpr uint64_t FLAT_INDICES = 0x924924924924ull;

struct AlphaRange {
    int lo, hi;        // of all sixteen
    int midLo, midHi;  // of those strictly between 0 and 255 (midLo > midHi: none)
};

AlphaRange Range(const uint8_t* alpha) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha));
    auto least = [](__m128i v) {
        v = _mm_min_epu8(v, _mm_srli_si128(v, 8));
        v = _mm_min_epu8(v, _mm_srli_si128(v, 4));
        v = _mm_min_epu8(v, _mm_srli_si128(v, 2));
        return _mm_cvtsi128_si32(_mm_min_epu8(v, _mm_srli_si128(v, 1))) & 0xFF;
    };
    const __m128i ones = _mm_set1_epi8(-1);
    const __m128i is0 = _mm_cmpeq_epi8(a, _mm_setzero_si128()), is255 = _mm_cmpeq_epi8(a, ones);
    // Between 0 and 255 as they stand; 0 and 255 made 255 for the least, 0 for the most.
    const __m128i forLeast = _mm_or_si128(a, is0), forMost = _mm_andnot_si128(is255, a);
    AlphaRange r;
    r.lo = least(a);
    r.hi = 255 - least(_mm_xor_si128(a, ones));
    r.midLo = least(forLeast);
    r.midHi = 255 - least(_mm_xor_si128(forMost, ones));
    if (r.midLo == 255) r.midLo = 256, r.midHi = 0;  // nothing between
    return r;
}

// The base of the exact few-levels block, or -1 when the alphas are not 0, 255 and one
// level between that table 13 at multiplier 15 can also reach.
int FewLevelsBase(const AlphaRange& r) {
    if (r.midLo > r.midHi) return 128;  // 0 and 255 only
    if (r.midLo != r.midHi) return -1;
    const int v = r.midLo;
    if (r.lo == 0 && v > 150) return -1;    // v - 150 must clamp to 0
    if (r.hi == 255 && v < 120) return -1;  // v + 135 must clamp to 255
    return v;
}

// Error of the best index per pixel; fills idx when given. All 16 pixels sit in one
// register: the nearest value by |difference| (bytes) is the nearest by its square, and a
// strict comparison keeps the lowest index on ties.
int FitSse41(const uint8_t* alpha, int base, int mult, const int* table, int* idx) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha));
    __m128i best = _mm_set1_epi8(-1), bestI = _mm_setzero_si128();
    for (int i = 0; i < 8; ++i) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(Clamp255(base + table[i] * mult)));
        const __m128i d = _mm_or_si128(_mm_subs_epu8(v, a), _mm_subs_epu8(a, v));
        const __m128i notAbove = _mm_cmpeq_epi8(_mm_min_epu8(d, best), d);
        const __m128i lt = _mm_andnot_si128(_mm_cmpeq_epi8(d, best), notAbove);
        best = _mm_min_epu8(best, d);
        bestI = _mm_blendv_epi8(bestI, _mm_set1_epi8(static_cast<char>(i)), lt);
    }
    const __m128i lo = _mm_unpacklo_epi8(best, _mm_setzero_si128()), hi = _mm_unpackhi_epi8(best, _mm_setzero_si128());
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(lo, lo), _mm_madd_epi16(hi, hi));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    if (idx) {
        alignas(16) uint8_t bytes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes), bestI);
        for (int p = 0; p < 16; ++p) idx[p] = bytes[p];
    }
    return _mm_cvtsi128_si32(sum);
}

// The reference the register form is tested against.
int FitScalar(const uint8_t* alpha, int base, int mult, const int* table, int* idx) {
    int values[8];
    for (int i = 0; i < 8; ++i) values[i] = Clamp255(base + table[i] * mult);
    int err = 0;
    for (int p = 0; p < 16; ++p) {
        int best = INT_MAX, bestI = 0;
        for (int i = 0; i < 8; ++i) {
            const int d = std::abs(values[i] - alpha[p]);
            if (d < best) { best = d; bestI = i; }
        }
        err += best * best;
        if (idx) idx[p] = bestI;
    }
    return err;
}

}  // namespace

void EacAlpha::EncodeFlat(int value, uint8_t* block) {
    // Table 13 holds a 0 modifier: exact with any multiplier. The lowest index that gives
    // the value: 0 (-1, clamped) for alpha 0, else 4 (the 0 modifier).
    uint64_t bits = (static_cast<uint64_t>(value) << 56) | (1ull << 52) | (13ull << 48);
    if (value != 0) bits |= FLAT_INDICES;
    WriteBigEndian64(block, bits);
}

void EacAlpha::EncodeBlock(const uint8_t* alpha, uint8_t* block, bool highQuality, Simd simd) {
    auto Fit = [simd](const uint8_t* a, int base, int mult, const int* table, int* idx) {
        return simd == Simd::Scalar ? FitScalar(a, base, mult, table, idx) : FitSse41(a, base, mult, table, idx);
    };
    const AlphaRange range = Range(alpha);
    const int lo = range.lo, hi = range.hi;
    int bestBase = lo, bestMult = 1, bestTable = 13, bestErr = INT_MAX;
    if (lo == hi) {
        EncodeFlat(lo, block);
        return;
    }
    if (const int base = FewLevelsBase(range); base >= 0) {
        // 0, 255 and at most one level between: table 13 at multiplier 15 reaches 0 and
        // 255 by clamping (-10 x 15, +9 x 15) and the level itself by its 0 modifier.
        bestBase = base;
        bestMult = 15;
        bestErr = Fit(alpha, base, bestMult, EAC_TABLES[13], nullptr);
    }
    if (bestErr != 0) {
        bestErr = INT_MAX;
        bestBase = lo;
        bestMult = 1;
        for (int t = 0; t < 16 && bestErr > 0; ++t) {
            const int* table = EAC_TABLES[t];
            const int span = table[7] - table[3];
            const int m0 = std::clamp((hi - lo + span / 2) / span, 1, 15);
            for (int mult = std::max(1, m0 - (highQuality ? 2 : 0)); mult <= std::min(15, m0 + 1); ++mult) {
                // Place the table so its extremes straddle [lo, hi].
                const int centre = (lo + hi + 1) / 2 - ((table[7] + table[3]) * mult) / 2;
                const int reach = highQuality ? 3 : 1;
                for (int base = centre - reach; base <= centre + reach; ++base) {
                    if (base < 0 || base > 255) continue;
                    int err = Fit(alpha, base, mult, table, nullptr);
                    if (err < bestErr) { bestErr = err; bestBase = base; bestMult = mult; bestTable = t; }
                }
            }
        }
    }
    int idx[16];
    Fit(alpha, bestBase, bestMult, EAC_TABLES[bestTable], idx);
    uint64_t bits = (static_cast<uint64_t>(bestBase) << 56) | (static_cast<uint64_t>(bestMult) << 52) |
                    (static_cast<uint64_t>(bestTable) << 48);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            bits |= static_cast<uint64_t>(idx[y * 4 + x]) << (45 - 3 * (x * 4 + y));
    WriteBigEndian64(block, bits);
}

}  // namespace engine
