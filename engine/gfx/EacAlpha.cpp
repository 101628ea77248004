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

void EacAlpha::EncodeBlock(const uint8_t* alpha, uint8_t* block, bool highQuality, Simd simd) {
    auto Fit = [simd](const uint8_t* a, int base, int mult, const int* table, int* idx) {
        return simd == Simd::Scalar ? FitScalar(a, base, mult, table, idx) : FitSse41(a, base, mult, table, idx);
    };
    int lo = 255, hi = 0;
    for (int p = 0; p < 16; ++p) { lo = std::min<int>(lo, alpha[p]); hi = std::max<int>(hi, alpha[p]); }
    int bestBase = lo, bestMult = 1, bestTable = 13, bestErr = INT_MAX;
    if (lo == hi) {
        bestErr = 0;  // table 13 holds a 0 modifier: exact with any multiplier
    } else {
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
