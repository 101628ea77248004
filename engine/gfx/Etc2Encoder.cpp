#include "engine/gfx/Etc2Encoder.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include <smmintrin.h>

#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Tables.h"

namespace engine {

using namespace etc2;

namespace {

// Pixel i of a block is ETC's column order: i = x*4 + y.
// The same pixels are also kept as 16-bit lanes for the SSE loops: rg holds (r, g) pairs
// and b0 holds (b, 0) pairs, so one multiply-add gives a pixel's squared distance.
struct Block {
    int p[3][16];
    int w[16];  // 1 counts, 0 is transparent (ignored)
    int count = 0;
    alignas(16) int16_t plane[3][16];
    alignas(16) int16_t rg[32];
    alignas(16) int16_t b0[32];
    alignas(16) int32_t wmask[16];  // -1 counts, 0 is ignored
};

int HorizontalSum(__m128i v) {
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(v);
}

// Per-pixel nearest of four colours, four pixels at a time. paintRG[k] / paintB[k] hold
// colour k as (r, g) / (b, 0) pairs; group g covers pixels 4g..4g+3. Ties keep the lower
// index, as a scalar search with a strict comparison would.
template <typename PaintFor>
int AssignNearest(const Block& b, PaintFor paintFor, int* indices) {
    __m128i total = _mm_setzero_si128();
    for (int g = 0; g < 4; ++g) {
        const __m128i rg = _mm_load_si128(reinterpret_cast<const __m128i*>(b.rg + g * 8));
        const __m128i bz = _mm_load_si128(reinterpret_cast<const __m128i*>(b.b0 + g * 8));
        __m128i best = _mm_set1_epi32(INT_MAX), idx = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            __m128i prg, pb;
            paintFor(g, k, prg, pb);
            const __m128i d1 = _mm_sub_epi16(rg, prg), d2 = _mm_sub_epi16(bz, pb);
            const __m128i e = _mm_add_epi32(_mm_madd_epi16(d1, d1), _mm_madd_epi16(d2, d2));
            const __m128i lt = _mm_cmplt_epi32(e, best);
            best = _mm_min_epi32(best, e);
            idx = _mm_blendv_epi8(idx, _mm_set1_epi32(k), lt);
        }
        const __m128i wm = _mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask + g * 4));
        total = _mm_add_epi32(total, _mm_and_si128(best, wm));
        if (indices) _mm_storeu_si128(reinterpret_cast<__m128i*>(indices + g * 4), idx);
    }
    return HorizontalSum(total);
}

__m128i PairRG(int r, int g) { return _mm_set1_epi32((g << 16) | r); }
__m128i PairB(int b) { return _mm_set1_epi32(b); }

// The four half blocks: left, right (flip 0) and top, bottom (flip 1) in block rows.
constexpr int HALVES[4][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7},
    {8, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 4, 5, 8, 9, 12, 13},
    {2, 3, 6, 7, 10, 11, 14, 15},
};

struct HalfFit {
    int q[3] = {0, 0, 0};  // quantised base (4 or 5 bits)
    int table = 0;
    int err = INT_MAX;
};

struct Candidate {
    uint64_t bits = 0;
    int err = INT_MAX;
};

// Fast table choice: without clamping, a pixel's error with modifier m is
// D + 2mS + 3m^2 (D, S: squared and plain sums of base - pixel over the channels),
// so the best modifier per table follows from |S| alone.
int FastHalfError(const Block& b, const int* half, const int base[3], int& bestTable) {
    int d[8], s[8], wt[8];
    int sumD = 0;
    for (int j = 0; j < 8; ++j) {
        int i = half[j];
        int dr = base[0] - b.p[0][i], dg = base[1] - b.p[1][i], db = base[2] - b.p[2][i];
        d[j] = dr * dr + dg * dg + db * db;
        s[j] = 2 * std::abs(dr + dg + db);
        wt[j] = b.w[i];
        sumD += wt[j] * d[j];
    }
    // Tables 0..3 and 4..7 in the lanes of two registers; a * s fits a 16-bit multiply-add
    // (s < 1531, a < 184) and its 32-bit result.
    auto lanes = [](int col, int from, int scale) {
        auto v = [&](int t) { return scale == 1 ? MODIFIERS[t][col] : 3 * MODIFIERS[t][col] * MODIFIERS[t][col]; };
        return _mm_setr_epi32(v(from), v(from + 1), v(from + 2), v(from + 3));
    };
    const __m128i A0 = lanes(0, 0, 1), A1 = lanes(0, 4, 1), C0 = lanes(1, 0, 1), C1 = lanes(1, 4, 1);
    const __m128i fa0 = lanes(0, 0, 3), fa1 = lanes(0, 4, 3), fc0 = lanes(1, 0, 3), fc1 = lanes(1, 4, 3);
    __m128i sum0 = _mm_setzero_si128(), sum1 = _mm_setzero_si128();
    for (int j = 0; j < 8; ++j) {
        if (!wt[j]) continue;
        const __m128i sj = _mm_set1_epi32(s[j]);
        sum0 = _mm_add_epi32(sum0, _mm_min_epi32(_mm_sub_epi32(fa0, _mm_madd_epi16(A0, sj)),
                                                 _mm_sub_epi32(fc0, _mm_madd_epi16(C0, sj))));
        sum1 = _mm_add_epi32(sum1, _mm_min_epi32(_mm_sub_epi32(fa1, _mm_madd_epi16(A1, sj)),
                                                 _mm_sub_epi32(fc1, _mm_madd_epi16(C1, sj))));
    }
    alignas(16) int e[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(e), sum0);
    _mm_store_si128(reinterpret_cast<__m128i*>(e + 4), sum1);
    int best = e[0];
    bestTable = 0;
    for (int t = 1; t < 8; ++t)
        if (e[t] < best) { best = e[t]; bestTable = t; }
    return best + sumD;
}

// Exact error (with clamping) of both halves of a flip, each with its base and table;
// writes the indices.
int ExactPair(const Block& b, bool flip, const int base1[3], int table1, const int base2[3], int table2,
              int* indices) {
    __m128i rg[2][4], bl[2][4];
    const int* bases[2] = {base1, base2};
    const int tables[2] = {table1, table2};
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 4; ++k) {
            const int m = MODIFIERS[tables[h]][k];
            rg[h][k] = PairRG(Clamp255(bases[h][0] + m), Clamp255(bases[h][1] + m));
            bl[h][k] = PairB(Clamp255(bases[h][2] + m));
        }
    // Flip 0: pixels 0..7 are the first half; flip 1: rows 0 and 1, the first two lanes of each group.
    const __m128i rowMask = _mm_set_epi32(-1, -1, 0, 0);
    return AssignNearest(
        b,
        [&](int g, int k, __m128i& prg, __m128i& pb) {
            if (!flip) {
                prg = rg[g >> 1][k];
                pb = bl[g >> 1][k];
            } else {
                prg = _mm_blendv_epi8(rg[0][k], rg[1][k], rowMask);
                pb = _mm_blendv_epi8(bl[0][k], bl[1][k], rowMask);
            }
        },
        indices);
}

void HalfMean(const Block& b, const int* half, float mean[3]) {
    int sum[3] = {0, 0, 0}, n = 0;
    for (int j = 0; j < 8; ++j) {
        int i = half[j];
        for (int c = 0; c < 3; ++c) sum[c] += b.w[i] * b.p[c][i];
        n += b.w[i];
    }
    for (int c = 0; c < 3; ++c) mean[c] = n ? static_cast<float>(sum[c]) / n : 0.0f;
}

int Quantize(float v, int bits) {
    const int maxQ = (1 << bits) - 1;
    return std::clamp(static_cast<int>(v * maxQ / 255.0f + 0.5f), 0, maxQ);
}
int Expand(int q, int bits) { return bits == 4 ? Extend4(q) : Extend5(q); }

// Base colours tried around the rounded mean at high effort: the mean itself, one step
// along each channel, and along grey (the direction the modifiers move a colour).
constexpr int NEIGHBOURS[9][3] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0},
                                  {0, 0, 1}, {0, 0, -1}, {1, 1, 1}, {-1, -1, -1}};

// Fits one half at the given precision: the rounded mean only, or (wide) its neighbours too.
// Ignoring clamping, a base's error is n * |base - mean|^2 plus a term that depends only
// on the sum of the base's channels; so of the three one-channel steps up (or down) only
// the one closest to the mean can win, and five fits cover the nine neighbours.
HalfFit FitHalf(const Block& b, const int* half, const float mean[3], int bits, bool wide) {
    HalfFit fit;
    int q0[3];
    for (int c = 0; c < 3; ++c) q0[c] = Quantize(mean[c], bits);
    const int maxQ = (1 << bits) - 1;
    int chosen[5] = {0, -1, -1, 7, 8};
    if (wide) {
        float bestUp = 1e30f, bestDown = 1e30f;
        for (int n = 1; n <= 6; ++n) {
            const int c = (n - 1) / 2;
            const int q = q0[c] + NEIGHBOURS[n][c];
            if (q < 0 || q > maxQ) continue;
            const float d = std::fabs(Expand(q, bits) - mean[c]) - std::fabs(Expand(q0[c], bits) - mean[c]);
            float& slot = NEIGHBOURS[n][c] > 0 ? bestUp : bestDown;
            if (d < slot) { slot = d; chosen[NEIGHBOURS[n][c] > 0 ? 1 : 2] = n; }
        }
    }
    for (int k = 0; k < (wide ? 5 : 1); ++k) {
        const int n = chosen[k];
        if (n < 0) continue;
        int q[3] = {q0[0] + NEIGHBOURS[n][0], q0[1] + NEIGHBOURS[n][1], q0[2] + NEIGHBOURS[n][2]};
        if (q[0] < 0 || q[1] < 0 || q[2] < 0 || q[0] > maxQ || q[1] > maxQ || q[2] > maxQ) continue;
        int base[3] = {Expand(q[0], bits), Expand(q[1], bits), Expand(q[2], bits)};
        int table = 0;
        int err = FastHalfError(b, half, base, table);
        if (err < fit.err) { fit.err = err; fit.table = table; std::copy(q, q + 3, fit.q); }
    }
    return fit;
}

// Refit of a half whose base is fixed (the second colour of a clamped differential pair).
HalfFit FitHalfAt(const Block& b, const int* half, const int q[3], int bits) {
    HalfFit fit;
    std::copy(q, q + 3, fit.q);
    int base[3] = {Expand(q[0], bits), Expand(q[1], bits), Expand(q[2], bits)};
    fit.err = FastHalfError(b, half, base, fit.table);
    return fit;
}

void PutIndices(uint64_t& bits, const int* indices) {
    for (int i = 0; i < 16; ++i) {
        bits |= static_cast<uint64_t>(indices[i] >> 1) << (i + 16);
        bits |= static_cast<uint64_t>(indices[i] & 1) << i;
    }
}

// Builds an individual (bits 4) or differential (bits 5) block and its exact error.
Candidate BuildSubblocks(const Block& b, bool flip, int bits, const HalfFit& f1, const HalfFit& f2) {
    int indices[16];
    int base1[3], base2[3];
    for (int c = 0; c < 3; ++c) { base1[c] = Expand(f1.q[c], bits); base2[c] = Expand(f2.q[c], bits); }
    Candidate out;
    out.err = ExactPair(b, flip, base1, f1.table, base2, f2.table, indices);
    uint64_t v = 0;
    for (int c = 0; c < 3; ++c) {
        const int hi = 63 - c * 8;
        if (bits == 4) {
            v |= static_cast<uint64_t>(f1.q[c]) << (hi - 3);
            v |= static_cast<uint64_t>(f2.q[c]) << (hi - 7);
        } else {
            v |= static_cast<uint64_t>(f1.q[c]) << (hi - 4);
            v |= static_cast<uint64_t>((f2.q[c] - f1.q[c]) & 7) << (hi - 7);
        }
    }
    v |= static_cast<uint64_t>(f1.table) << 37 | static_cast<uint64_t>(f2.table) << 34;
    v |= static_cast<uint64_t>(bits == 5) << 33 | static_cast<uint64_t>(flip) << 32;
    PutIndices(v, indices);
    out.bits = v;
    return out;
}

bool InDiffRange(const HalfFit& f1, const HalfFit& f2) {
    for (int c = 0; c < 3; ++c) {
        int d = f2.q[c] - f1.q[c];
        if (d < -4 || d > 3) return false;
    }
    return true;
}

// Individual and differential modes for one flip.
Candidate BestSubblocks(const Block& b, bool flip, const float means[4][3], Etc2Effort effort, const HalfFit fits[4]) {
    const int i1 = flip ? 2 : 0, i2 = flip ? 3 : 1;
    const HalfFit& d1 = fits[i1];
    const HalfFit& d2 = fits[i2];
    Candidate best;
    if (InDiffRange(d1, d2)) {
        best = BuildSubblocks(b, flip, 5, d1, d2);
    } else {
        // Pull the second colour into reach of the first, and the other way round.
        HalfFit c2 = d2;
        for (int c = 0; c < 3; ++c) c2.q[c] = std::clamp(d2.q[c], d1.q[c] - 4, d1.q[c] + 3);
        c2 = FitHalfAt(b, HALVES[i2], c2.q, 5);
        HalfFit c1 = d1;
        for (int c = 0; c < 3; ++c) c1.q[c] = std::clamp(d1.q[c], d2.q[c] - 3, d2.q[c] + 4);
        c1 = FitHalfAt(b, HALVES[i1], c1.q, 5);
        Candidate a = (d1.err + c2.err <= c1.err + d2.err) ? BuildSubblocks(b, flip, 5, d1, c2)
                                                           : BuildSubblocks(b, flip, 5, c1, d2);
        best = a;
    }
    if (effort == Etc2Effort::High || !InDiffRange(d1, d2)) {
        HalfFit s1 = FitHalf(b, HALVES[i1], means[i1], 4, false);
        HalfFit s2 = FitHalf(b, HALVES[i2], means[i2], 4, false);
        Candidate ind = BuildSubblocks(b, flip, 4, s1, s2);
        if (ind.err < best.err) best = ind;
    }
    return best;
}

// The free bits of T, H and planar blocks are set so that the decoder's overflow test
// picks the mode: a 5-bit colour field c and 3-bit delta d overflow when c + d leaves
// 0..31. fieldHi is the top bit of the field; k (2 bits) and m (2 bits) are the fixed
// low bits of c and d; the three high bits of c and the high bit of d are free.
uint64_t ForceOverflow(uint64_t v, int fieldHi) {
    const int k = static_cast<int>((v >> (fieldHi - 4)) & 3), m = static_cast<int>((v >> (fieldHi - 7)) & 3);
    v &= ~(7ull << (fieldHi - 2) | 1ull << (fieldHi - 5));
    if (k + m >= 4) return v | 7ull << (fieldHi - 2);  // 28 + k + m > 31
    return v | 1ull << (fieldHi - 5);                    // k + m - 4 < 0
}

// Keeps a field from overflowing by its free top bit: 0 when the delta is positive, 1 when negative.
uint64_t PreventOverflow(uint64_t v, int fieldHi) {
    v &= ~(1ull << fieldHi);
    return (v >> (fieldHi - 5)) & 1 ? v | 1ull << fieldHi : v;
}

uint64_t SetT(uint64_t v) { return ForceOverflow(v, 63); }
uint64_t SetH(uint64_t v) { return ForceOverflow(PreventOverflow(v, 63), 55); }
uint64_t SetPlanar(uint64_t v) { return ForceOverflow(PreventOverflow(PreventOverflow(v, 63), 55), 47); }

// Nearest of four paint colours per pixel; returns the error (INT_MAX when not below
// limit) and fills the indices.
int AssignPaint(const Block& b, const int paint[4][3], int* indices, int limit) {
    __m128i rg[4], bl[4];
    for (int k = 0; k < 4; ++k) {
        rg[k] = PairRG(paint[k][0], paint[k][1]);
        bl[k] = PairB(paint[k][2]);
    }
    const int total = AssignNearest(
        b, [&](int, int k, __m128i& prg, __m128i& pb) { prg = rg[k]; pb = bl[k]; }, indices);
    return total >= limit ? INT_MAX : total;
}

// Splits the visible pixels in two along the axis of the largest spread.
bool TwoClusters(const Block& b, float c1[3], float c2[3], float spread[2]) {
    float mean[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) mean[c] += static_cast<float>(b.w[i] * b.p[c][i]);
    for (float& m : mean) m /= static_cast<float>(b.count);
    // Power iteration on the covariance for the principal axis.
    float cov[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        float r = b.p[0][i] - mean[0], g = b.p[1][i] - mean[1], bl = b.p[2][i] - mean[2];
        cov[0] += r * r; cov[1] += r * g; cov[2] += r * bl; cov[3] += g * g; cov[4] += g * bl; cov[5] += bl * bl;
    }
    float axis[3] = {1, 1, 1};
    for (int it = 0; it < 4; ++it) {
        float x = cov[0] * axis[0] + cov[1] * axis[1] + cov[2] * axis[2];
        float y = cov[1] * axis[0] + cov[3] * axis[1] + cov[4] * axis[2];
        float z = cov[2] * axis[0] + cov[4] * axis[1] + cov[5] * axis[2];
        float len = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
        if (len <= 0) return false;
        axis[0] = x / len; axis[1] = y / len; axis[2] = z / len;
    }
    float sum[2][3] = {{0, 0, 0}, {0, 0, 0}};
    int n[2] = {0, 0};
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        float proj = (b.p[0][i] - mean[0]) * axis[0] + (b.p[1][i] - mean[1]) * axis[1] + (b.p[2][i] - mean[2]) * axis[2];
        int side = proj > 0;
        for (int c = 0; c < 3; ++c) sum[side][c] += static_cast<float>(b.p[c][i]);
        ++n[side];
    }
    if (!n[0] || !n[1]) return false;
    for (int c = 0; c < 3; ++c) { c1[c] = sum[0][c] / n[0]; c2[c] = sum[1][c] / n[1]; }
    // How far the pixels sit from their centre along grey: the paint distance to aim for.
    float dev[2] = {0, 0};
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        float proj = (b.p[0][i] - mean[0]) * axis[0] + (b.p[1][i] - mean[1]) * axis[1] + (b.p[2][i] - mean[2]) * axis[2];
        const int side = proj > 0;
        const float* centre = side ? c2 : c1;
        dev[side] += std::fabs(b.p[0][i] - centre[0] + b.p[1][i] - centre[1] + b.p[2][i] - centre[2]) / 3.0f;
    }
    spread[0] = dev[0] / n[0];
    spread[1] = dev[1] / n[1];
    return true;
}

// Distance indices worth trying: all of them, or the three nearest to an estimate.
int DistanceCandidates(float estimate, bool all, int* out) {
    if (all) {
        for (int i = 0; i < 8; ++i) out[i] = i;
        return 8;
    }
    int nearest = 0;
    for (int i = 1; i < 8; ++i)
        if (std::fabs(DISTANCES[i] - estimate) < std::fabs(DISTANCES[nearest] - estimate)) nearest = i;
    int n = 0;
    for (int i = std::max(0, nearest - 1); i <= std::min(7, nearest + 1); ++i) out[n++] = i;
    return n;
}

void Quantize4(const float c[3], int q[3]) {
    for (int k = 0; k < 3; ++k) q[k] = Quantize(c[k], 4);
}

Candidate BestH(const Block& b, const float cl1[3], const float cl2[3], const int* distances, int count, int limit) {
    Candidate best;
    best.err = limit;
    int q1[3], q2[3];
    Quantize4(cl1, q1);
    Quantize4(cl2, q2);
    int e1[3] = {Extend4(q1[0]), Extend4(q1[1]), Extend4(q1[2])};
    int e2[3] = {Extend4(q2[0]), Extend4(q2[1]), Extend4(q2[2])};
    const int v1 = (e1[0] << 16) | (e1[1] << 8) | e1[2], v2 = (e2[0] << 16) | (e2[1] << 8) | e2[2];
    int indices[16];
    for (int n = 0; n < count; ++n) {
        const int di = distances[n];
        // The lowest distance bit is implied by the order of the two colours.
        const bool swap = ((di & 1) != 0) != (v1 >= v2);
        if (swap && v1 == v2) continue;
        const int* a = swap ? e2 : e1;
        const int* c = swap ? e1 : e2;
        const int d = DISTANCES[di];
        int paint[4][3];
        for (int k = 0; k < 3; ++k) {
            paint[0][k] = Clamp255(a[k] + d); paint[1][k] = Clamp255(a[k] - d);
            paint[2][k] = Clamp255(c[k] + d); paint[3][k] = Clamp255(c[k] - d);
        }
        int err = AssignPaint(b, paint, indices, best.err);
        if (err >= best.err) continue;
        const int* qa = swap ? q2 : q1;
        const int* qc = swap ? q1 : q2;
        uint64_t v = static_cast<uint64_t>(qa[0]) << 59 | static_cast<uint64_t>(qa[1] >> 1) << 56 |
                     static_cast<uint64_t>(qa[1] & 1) << 52 | static_cast<uint64_t>(qa[2] >> 3) << 51 |
                     static_cast<uint64_t>(qa[2] & 7) << 47 | static_cast<uint64_t>(qc[0]) << 43 |
                     static_cast<uint64_t>(qc[1]) << 39 | static_cast<uint64_t>(qc[2]) << 35 |
                     static_cast<uint64_t>(di >> 2) << 34 | 1ull << 33 | static_cast<uint64_t>((di >> 1) & 1) << 32;
        PutIndices(v, indices);
        best.bits = SetH(v);
        best.err = err;
    }
    return best;
}

Candidate BestT(const Block& b, const float cl1[3], const float cl2[3], const float spread[2], bool all, int limit) {
    Candidate best;
    best.err = limit;
    int indices[16];
    for (int order = 0; order < 2; ++order) {
        int q1[3], q2[3];  // q1: the lone colour, q2: the centre of the other three
        Quantize4(order ? cl2 : cl1, q1);
        Quantize4(order ? cl1 : cl2, q2);
        int e1[3] = {Extend4(q1[0]), Extend4(q1[1]), Extend4(q1[2])};
        int e2[3] = {Extend4(q2[0]), Extend4(q2[1]), Extend4(q2[2])};
        int distances[8];
        const int count = DistanceCandidates(spread[order ? 0 : 1], all, distances);
        for (int n = 0; n < count; ++n) {
            const int di = distances[n];
            const int d = DISTANCES[di];
            int paint[4][3];
            for (int k = 0; k < 3; ++k) {
                paint[0][k] = e1[k]; paint[1][k] = Clamp255(e2[k] + d);
                paint[2][k] = e2[k]; paint[3][k] = Clamp255(e2[k] - d);
            }
            int err = AssignPaint(b, paint, indices, best.err);
            if (err >= best.err) continue;
            uint64_t v = static_cast<uint64_t>(q1[0] >> 2) << 59 | static_cast<uint64_t>(q1[0] & 3) << 56 |
                         static_cast<uint64_t>(q1[1]) << 52 | static_cast<uint64_t>(q1[2]) << 48 |
                         static_cast<uint64_t>(q2[0]) << 44 | static_cast<uint64_t>(q2[1]) << 40 |
                         static_cast<uint64_t>(q2[2]) << 36 | static_cast<uint64_t>(di >> 1) << 34 | 1ull << 33 |
                         static_cast<uint64_t>(di & 1) << 32;
            PutIndices(v, indices);
            best.bits = SetT(v);
            best.err = err;
        }
    }
    return best;
}

// Least-squares plane value = a + bx*x + by*y over the visible pixels (x, y in 0..3).
void PlaneFit(const Block& b, int c, double coef[3]) {
    double s1 = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sv = 0, sxv = 0, syv = 0;
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        double x = i >> 2, y = i & 3, val = b.p[c][i];
        s1 += 1; sx += x; sy += y; sxx += x * x; syy += y * y; sxy += x * y;
        sv += val; sxv += x * val; syv += y * val;
    }
    // Cramer's rule; a degenerate set of pixels (a line, one pixel) gets a flat plane.
    double m[3][3] = {{s1, sx, sy}, {sx, sxx, sxy}, {sy, sxy, syy}};
    double r[3] = {sv, sxv, syv};
    auto det3 = [](double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double det = det3(m);
    coef[0] = s1 > 0 ? sv / s1 : 0;
    coef[1] = coef[2] = 0;
    if (std::fabs(det) > 1e-6) {
        for (int k = 0; k < 3; ++k) {
            double t[3][3];
            std::memcpy(t, m, sizeof t);
            for (int row = 0; row < 3; ++row) t[row][k] = r[row];
            coef[k] = det3(t) / det;
        }
    }
}

// Planar: a least-squares plane per channel through the block, its corners quantised.
Candidate BestPlanar(const Block& b, Etc2Effort effort) {
    int o[3], h[3], v[3];
    const int precision[3] = {6, 7, 6};
    int err = 0;
    for (int c = 0; c < 3; ++c) {
        double coef[3];
        if (b.count == 16) {
            // Full block: the grid is fixed, so the normal equations have a closed form.
            int sum = 0, sx = 0, sy = 0;
            for (int i = 0; i < 16; ++i) {
                const int val = b.p[c][i];
                sum += val;
                sx += ((i >> 2) * 2 - 3) * val;
                sy += ((i & 3) * 2 - 3) * val;
            }
            const double gx = sx / 40.0, gy = sy / 40.0;  // slope per pixel
            coef[0] = sum / 16.0 - 1.5 * gx - 1.5 * gy;
            coef[1] = gx;
            coef[2] = gy;
        } else {
            PlaneFit(b, c, coef);
        }
        const int maxQ = (1 << precision[c]) - 1;
        const float scale = maxQ / 255.0f;
        auto q = [&](double value) {
            return std::clamp(static_cast<int>(std::floor(static_cast<float>(value) * scale + 0.5f)), 0, maxQ);
        };
        o[c] = q(coef[0]);
        h[c] = q(coef[0] + 4 * coef[1]);
        v[c] = q(coef[0] + 4 * coef[2]);
        auto ext = [&](int value) { return precision[c] == 7 ? Extend7(value) : Extend6(value); };
        // Pixel i = x*4 + y: lanes 0..7 are x 0 and 1, lanes 8..15 x 2 and 3.
        const __m128i ys = _mm_set_epi16(3, 2, 1, 0, 3, 2, 1, 0);
        const __m128i xs0 = _mm_set_epi16(1, 1, 1, 1, 0, 0, 0, 0), xs1 = _mm_set_epi16(3, 3, 3, 3, 2, 2, 2, 2);
        const __m128i pix0 = _mm_load_si128(reinterpret_cast<const __m128i*>(b.plane[c]));
        const __m128i pix1 = _mm_load_si128(reinterpret_cast<const __m128i*>(b.plane[c] + 8));
        const __m128i w0 = _mm_packs_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask)),
                                           _mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask + 4)));
        const __m128i w1 = _mm_packs_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask + 8)),
                                           _mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask + 12)));
        auto channelError = [&](int oq, int hq, int vq) {
            const int eo = ext(oq), eh = ext(hq), ev = ext(vq);
            const __m128i dh = _mm_set1_epi16(static_cast<int16_t>(eh - eo));
            const __m128i dv = _mm_set1_epi16(static_cast<int16_t>(ev - eo));
            const __m128i base = _mm_add_epi16(_mm_mullo_epi16(ys, dv), _mm_set1_epi16(static_cast<int16_t>(4 * eo + 2)));
            const __m128i lo = _mm_set1_epi16(0), hi = _mm_set1_epi16(255);
            __m128i v0 = _mm_srai_epi16(_mm_add_epi16(base, _mm_mullo_epi16(xs0, dh)), 2);
            __m128i v1 = _mm_srai_epi16(_mm_add_epi16(base, _mm_mullo_epi16(xs1, dh)), 2);
            v0 = _mm_min_epi16(_mm_max_epi16(v0, lo), hi);
            v1 = _mm_min_epi16(_mm_max_epi16(v1, lo), hi);
            const __m128i d0 = _mm_and_si128(_mm_sub_epi16(v0, pix0), w0);
            const __m128i d1 = _mm_and_si128(_mm_sub_epi16(v1, pix1), w1);
            return HorizontalSum(_mm_add_epi32(_mm_madd_epi16(d0, d0), _mm_madd_epi16(d1, d1)));
        };
        int best = channelError(o[c], h[c], v[c]);
        if (effort == Etc2Effort::High) {
            // Rounding each corner on its own is not the best joint choice: step each
            // corner by one while that helps (coordinate descent, a few rounds).
            int* corner[3] = {&o[c], &h[c], &v[c]};
            for (int round = 0; round < 3; ++round) {
                bool improved = false;
                for (int k = 0; k < 3; ++k)
                    for (int step : {-1, 1}) {
                        const int old = *corner[k], moved = old + step;
                        if (moved < 0 || moved > maxQ) continue;
                        *corner[k] = moved;
                        const int e = channelError(o[c], h[c], v[c]);
                        if (e < best) { best = e; improved = true; }
                        else *corner[k] = old;
                    }
                if (!improved) break;
            }
        }
        err += best;
    }
    uint64_t bits = static_cast<uint64_t>(o[0]) << 57 | static_cast<uint64_t>(o[1] >> 6) << 56 |
                    static_cast<uint64_t>(o[1] & 63) << 49 | static_cast<uint64_t>(o[2] >> 5) << 48 |
                    static_cast<uint64_t>((o[2] >> 3) & 3) << 43 | static_cast<uint64_t>(o[2] & 7) << 39 |
                    static_cast<uint64_t>(h[0] >> 1) << 34 | 1ull << 33 | static_cast<uint64_t>(h[0] & 1) << 32 |
                    static_cast<uint64_t>(h[1]) << 25 | static_cast<uint64_t>(h[2]) << 19 |
                    static_cast<uint64_t>(v[0]) << 13 | static_cast<uint64_t>(v[1]) << 6 | static_cast<uint64_t>(v[2]);
    Candidate out;
    out.bits = SetPlanar(bits);
    out.err = err;
    return out;
}

// Blocks whose best error is below this (sum of squares over 16 pixels) skip T and H
// at normal effort: about 2.5 levels RMS per channel.
constexpr int TH_THRESHOLD = 16 * 3 * 6;
constexpr int TH_THRESHOLD_HIGH = 16 * 3 * 1;
// A planar fit this close (about 1 level RMS per channel) is kept without trying the rest.
constexpr int PLANAR_GOOD_ENOUGH = 16 * 3 * 4;

}  // namespace

void Etc2Encoder::EncodeColorBlock(const uint8_t* pixels, bool alphaAware, Etc2Effort effort, uint8_t* out) {
    Block b;
    // Transposing the 4x4 grid of 32-bit pixels gives ETC's column order: register x holds
    // pixels 4x..4x+3, one group of the SSE loops.
    __m128i col[4];
    for (int y = 0; y < 4; ++y) col[y] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + y * 16));
    {
        const __m128i t0 = _mm_unpacklo_epi32(col[0], col[1]), t1 = _mm_unpackhi_epi32(col[0], col[1]);
        const __m128i t2 = _mm_unpacklo_epi32(col[2], col[3]), t3 = _mm_unpackhi_epi32(col[2], col[3]);
        col[0] = _mm_unpacklo_epi64(t0, t2);
        col[1] = _mm_unpackhi_epi64(t0, t2);
        col[2] = _mm_unpacklo_epi64(t1, t3);
        col[3] = _mm_unpackhi_epi64(t1, t3);
    }
    const __m128i toRG = _mm_setr_epi8(0, -1, 1, -1, 4, -1, 5, -1, 8, -1, 9, -1, 12, -1, 13, -1);
    const __m128i toB0 = _mm_setr_epi8(2, -1, -1, -1, 6, -1, -1, -1, 10, -1, -1, -1, 14, -1, -1, -1);
    const __m128i toA = _mm_setr_epi8(3, -1, -1, -1, 7, -1, -1, -1, 11, -1, -1, -1, 15, -1, -1, -1);
    for (int g = 0; g < 4; ++g) {
        _mm_store_si128(reinterpret_cast<__m128i*>(b.rg + g * 8), _mm_shuffle_epi8(col[g], toRG));
        _mm_store_si128(reinterpret_cast<__m128i*>(b.b0 + g * 8), _mm_shuffle_epi8(col[g], toB0));
        for (int c = 0; c < 3; ++c) {
            const __m128i ch = _mm_shuffle_epi8(col[g], _mm_add_epi8(toB0, _mm_set1_epi32(c - 2)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(b.p[c] + g * 4), ch);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(b.plane[c] + g * 4), _mm_packs_epi32(ch, ch));
        }
        const __m128i wm = alphaAware ? _mm_cmpgt_epi32(_mm_shuffle_epi8(col[g], toA), _mm_setzero_si128())
                                      : _mm_set1_epi32(-1);
        _mm_store_si128(reinterpret_cast<__m128i*>(b.wmask + g * 4), wm);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b.w + g * 4), _mm_sub_epi32(_mm_setzero_si128(), wm));
        b.count += __builtin_popcount(_mm_movemask_ps(_mm_castsi128_ps(wm)));
    }
    if (b.count == 0) {
        // Nothing shows: any colour will do; a differential block of black.
        WriteBigEndian64(out, 1ull << 33);
        return;
    }
    float means[4][3];
    for (int k = 0; k < 4; ++k) HalfMean(b, HALVES[k], means[k]);

    // Planar first: smooth blocks (most of a photo) stop here. The corner search of high
    // effort waits until the end, for blocks where planar has a chance.
    Candidate planar = BestPlanar(b, Etc2Effort::Normal);
    Candidate best = planar;
    if (best.err > (effort == Etc2Effort::High ? 0 : PLANAR_GOOD_ENOUGH)) {
        const bool wide = effort == Etc2Effort::High;
        HalfFit fits[4];
        for (int k = 0; k < 4; ++k) fits[k] = FitHalf(b, HALVES[k], means[k], 5, wide);
        // At normal effort only the flip that the fast estimate prefers is built exactly.
        const int cost0 = fits[0].err + fits[1].err, cost1 = fits[2].err + fits[3].err;
        for (int flip = 0; flip < 2; ++flip) {
            if (effort == Etc2Effort::Normal && (flip ? cost1 > cost0 : cost0 >= cost1)) continue;
            Candidate a = BestSubblocks(b, flip != 0, means, effort, fits);
            if (a.err < best.err) best = a;
        }
    }
    if (best.err > (effort == Etc2Effort::High ? TH_THRESHOLD_HIGH : TH_THRESHOLD)) {
        float c1[3], c2[3], spread[2];
        if (TwoClusters(b, c1, c2, spread)) {
            const bool all = effort == Etc2Effort::High;
            int distances[8];
            const int count = DistanceCandidates((spread[0] + spread[1]) / 2, all, distances);
            Candidate h = BestH(b, c1, c2, distances, count, best.err);
            if (h.err < best.err) best = h;
            Candidate t = BestT(b, c1, c2, spread, all, best.err);
            if (t.err < best.err) best = t;
        }
    }
    if (effort == Etc2Effort::High && best.err > 0 && planar.err < 2 * best.err) {
        Candidate refined = BestPlanar(b, Etc2Effort::High);
        if (refined.err < best.err) best = refined;
    }
    WriteBigEndian64(out, best.bits);
}

std::vector<uint8_t> Etc2Encoder::Encode(const uint8_t* rgba, int w, int h, bool withAlpha,
                                         const Etc2EncodeOptions& options) {
    const int bw = (w + 3) / 4, bh = (h + 3) / 4;
    const size_t blockBytes = withAlpha ? 16 : 8;
    std::vector<uint8_t> out(static_cast<size_t>(bw) * bh * blockBytes);
    if (w < 1 || h < 1) return out;

    auto encodeRows = [&](int rowBegin, int rowEnd) {
        uint8_t tile[64], alpha[16];
        for (int by = rowBegin; by < rowEnd; ++by)
            for (int bx = 0; bx < bw; ++bx) {
                const bool inside = bx * 4 + 3 < w;
                for (int y = 0; y < 4; ++y) {
                    const int sy = std::min(by * 4 + y, h - 1);
                    const uint8_t* row = rgba + static_cast<size_t>(sy) * w * 4;
                    if (inside) {
                        std::memcpy(tile + y * 16, row + bx * 16, 16);
                        continue;
                    }
                    for (int x = 0; x < 4; ++x) {
                        const int sx = std::min(bx * 4 + x, w - 1);
                        std::memcpy(tile + (y * 4 + x) * 4, row + static_cast<size_t>(sx) * 4, 4);
                    }
                }
                if (withAlpha)
                    for (int i = 0; i < 16; ++i) alpha[i] = tile[i * 4 + 3];
                uint8_t* dst = out.data() + (static_cast<size_t>(by) * bw + bx) * blockBytes;
                if (withAlpha) {
                    EacAlpha::EncodeBlock(alpha, dst, options.Effort == Etc2Effort::High);
                    dst += 8;
                }
                EncodeColorBlock(tile, withAlpha, options.Effort, dst);
            }
    };

    unsigned threads = options.Threads ? options.Threads : std::max(1u, std::thread::hardware_concurrency());
    // Small pictures are not worth a thread each; big ones get at least a few chunks per thread.
    threads = std::min<unsigned>(threads, static_cast<unsigned>((bh + 3) / 4));
    if (static_cast<size_t>(bw) * bh < 1024) threads = 1;
    if (threads <= 1) {
        encodeRows(0, bh);
        return out;
    }
    // Rows of blocks are handed out in small chunks so uneven rows balance out.
    std::atomic<int> next{0};
    constexpr int CHUNK = 4;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int row; (row = next.fetch_add(CHUNK)) < bh;) encodeRows(row, std::min(bh, row + CHUNK));
        });
    for (auto& worker : workers) worker.join();
    return out;
}

}  // namespace engine
