// Part of the ETC2 block encoder, included once per instruction set: the split of a block's
// visible pixels in two along the axis of their largest spread, where T and H start.
//
// Up to the axis everything is exact integer arithmetic: with n visible pixels and S their
// sum, n * p - S is n times a pixel's offset from the mean and n * sum(p p') - S S' is n^2
// times the covariance. The projections are the same float steps in every set, so every set
// splits a block alike.

// Per channel the sum over the visible pixels, and n^2 times the covariance of each pair of
// channels (rr, rg, rb, gg, gb, bb): n * sum(p p') - S S'.
inline void ClusterMoments(const Block& b, int sum[3], float cov[6]) {
    const int n = b.count;
#if defined(__AVX2__)
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask16));
    const __m256i ones = _mm256_set1_epi16(1);
    __m256i p[3];
    for (int c = 0; c < 3; ++c) p[c] = _mm256_and_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c])), w);
    // Two rounds of pairwise adds leave each 128-bit half holding four partial sums.
    const __m256i a = _mm256_hadd_epi32(_mm256_hadd_epi32(_mm256_madd_epi16(p[0], ones), _mm256_madd_epi16(p[1], ones)),
                                        _mm256_hadd_epi32(_mm256_madd_epi16(p[2], ones), _mm256_madd_epi16(p[0], p[0])));
    const __m256i c = _mm256_hadd_epi32(_mm256_hadd_epi32(_mm256_madd_epi16(p[0], p[1]), _mm256_madd_epi16(p[0], p[2])),
                                        _mm256_hadd_epi32(_mm256_madd_epi16(p[1], p[1]), _mm256_madd_epi16(p[1], p[2])));
    const __m128i lo = _mm_add_epi32(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1));  // S0 S1 S2 rr
    const __m128i hi = _mm_add_epi32(_mm256_castsi256_si128(c), _mm256_extracti128_si256(c, 1));  // rg rb gg gb
    const int bb = HorizontalSum(_mm256_madd_epi16(p[2], p[2]));
    // The covariances in registers: written to memory piece by piece, the wide read back
    // waited for the pieces.
    const __m128i cross = _mm_alignr_epi8(hi, lo, 12);  // rr rg rb gg
    const __m128i first = _mm_shuffle_epi32(lo, _MM_SHUFFLE(1, 0, 0, 0)), second = _mm_shuffle_epi32(lo, _MM_SHUFFLE(1, 2, 1, 0));
    const __m128i cov4 = _mm_sub_epi32(_mm_mullo_epi32(cross, _mm_set1_epi32(n)), _mm_mullo_epi32(first, second));
    _mm_storeu_ps(cov, _mm_cvtepi32_ps(cov4));
    sum[0] = _mm_cvtsi128_si32(lo);
    sum[1] = _mm_extract_epi32(lo, 1);
    sum[2] = _mm_extract_epi32(lo, 2);
    cov[4] = static_cast<float>(n * _mm_extract_epi32(hi, 3) - sum[1] * sum[2]);
    cov[5] = static_cast<float>(n * bb - sum[2] * sum[2]);
#else
    int cross[6] = {0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 3; ++c) sum[c] = 0;
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        const int r = b.p[0][i], g = b.p[1][i], bl = b.p[2][i];
        sum[0] += r; sum[1] += g; sum[2] += bl;
        cross[0] += r * r; cross[1] += r * g; cross[2] += r * bl; cross[3] += g * g; cross[4] += g * bl; cross[5] += bl * bl;
    }
    constexpr int PAIR[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}};
    for (int k = 0; k < 6; ++k) cov[k] = static_cast<float>(n * cross[k] - sum[PAIR[k][0]] * sum[PAIR[k][1]]);
#endif
}

// Which visible pixels lie on the positive side of the axis through the mean (bit i: pixel
// i), and per side the channel sums and the sum of |n_side * (r + g + b) - T_side| (T: the
// side's sum of r + g + b), from which the spread along grey follows.
struct ClusterSplit {
    int n[2] = {0, 0};
    int sum[2][3] = {{0, 0, 0}, {0, 0, 0}};
    int dev[2] = {0, 0};
};

inline ClusterSplit SplitAlong(const Block& b, const int sum[3], const float axis[3]) {
    ClusterSplit s;
    const int n = b.count;
#if defined(__AVX512F__)
    // The AVX2 steps below over all sixteen pixels at once, the sides as masks.
    __m512i p[3];
    __m512 proj = _mm512_setzero_ps();
    for (int c = 0; c < 3; ++c) {
        p[c] = _mm512_load_si512(b.p[c]);
        const __m512i d = _mm512_sub_epi32(_mm512_mullo_epi32(p[c], _mm512_set1_epi32(n)), _mm512_set1_epi32(sum[c]));
        const __m512 term = _mm512_mul_ps(_mm512_cvtepi32_ps(d), _mm512_set1_ps(axis[c]));
        proj = c == 0 ? term : _mm512_add_ps(proj, term);
    }
    const __mmask16 visible = _mm512_test_epi32_mask(_mm512_load_si512(b.wmask), _mm512_load_si512(b.wmask));
    const __mmask16 side = _mm512_mask_cmp_ps_mask(visible, proj, _mm512_setzero_ps(), _CMP_GT_OQ);
    const __mmask16 other = static_cast<__mmask16>(visible & ~side);
    s.n[1] = __builtin_popcount(side);
    s.n[0] = n - s.n[1];
    for (int c = 0; c < 3; ++c) {
        s.sum[1][c] = _mm512_reduce_add_epi32(_mm512_maskz_mov_epi32(side, p[c]));
        s.sum[0][c] = sum[c] - s.sum[1][c];
    }
    const int t1 = s.sum[1][0] + s.sum[1][1] + s.sum[1][2], t0 = sum[0] + sum[1] + sum[2] - t1;
    const __m512i grey = _mm512_add_epi32(_mm512_add_epi32(p[0], p[1]), p[2]);
    const __m512i d1 = _mm512_abs_epi32(_mm512_sub_epi32(_mm512_mullo_epi32(grey, _mm512_set1_epi32(s.n[1])), _mm512_set1_epi32(t1)));
    const __m512i d0 = _mm512_abs_epi32(_mm512_sub_epi32(_mm512_mullo_epi32(grey, _mm512_set1_epi32(s.n[0])), _mm512_set1_epi32(t0)));
    s.dev[0] = _mm512_reduce_add_epi32(_mm512_maskz_mov_epi32(other, d0));
    s.dev[1] = _mm512_reduce_add_epi32(_mm512_maskz_mov_epi32(side, d1));
#elif defined(__AVX2__)
    __m256i p[2][3], side[2], visible[2];
    for (int h = 0; h < 2; ++h) {
        __m256 proj = _mm256_setzero_ps();
        for (int c = 0; c < 3; ++c) {
            p[h][c] = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.p[c] + h * 8));
            const __m256i d = _mm256_sub_epi32(_mm256_mullo_epi32(p[h][c], _mm256_set1_epi32(n)), _mm256_set1_epi32(sum[c]));
            const __m256 term = _mm256_mul_ps(_mm256_cvtepi32_ps(d), _mm256_set1_ps(axis[c]));
            proj = c == 0 ? term : _mm256_add_ps(proj, term);
        }
        visible[h] = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask + h * 8));
        side[h] = _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(proj, _mm256_setzero_ps(), _CMP_GT_OQ)), visible[h]);
    }
    __m256i sums[3];
    for (int c = 0; c < 3; ++c)
        sums[c] = _mm256_add_epi32(_mm256_and_si256(p[0][c], side[0]), _mm256_and_si256(p[1][c], side[1]));
    const int n1 = __builtin_popcount(_mm256_movemask_ps(_mm256_castsi256_ps(side[0]))) +
                   __builtin_popcount(_mm256_movemask_ps(_mm256_castsi256_ps(side[1])));
    s.n[1] = n1;
    s.n[0] = n - n1;
    for (int c = 0; c < 3; ++c) {
        s.sum[1][c] = HorizontalSum(sums[c]);
        s.sum[0][c] = sum[c] - s.sum[1][c];
    }
    const int t1 = s.sum[1][0] + s.sum[1][1] + s.sum[1][2], t0 = sum[0] + sum[1] + sum[2] - t1;
    __m256i dev[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
    for (int h = 0; h < 2; ++h) {
        const __m256i grey = _mm256_add_epi32(_mm256_add_epi32(p[h][0], p[h][1]), p[h][2]);
        const __m256i d1 = _mm256_abs_epi32(_mm256_sub_epi32(_mm256_mullo_epi32(grey, _mm256_set1_epi32(s.n[1])), _mm256_set1_epi32(t1)));
        const __m256i d0 = _mm256_abs_epi32(_mm256_sub_epi32(_mm256_mullo_epi32(grey, _mm256_set1_epi32(s.n[0])), _mm256_set1_epi32(t0)));
        dev[1] = _mm256_add_epi32(dev[1], _mm256_and_si256(d1, side[h]));
        dev[0] = _mm256_add_epi32(dev[0], _mm256_andnot_si256(side[h], _mm256_and_si256(d0, visible[h])));
    }
    s.dev[0] = HorizontalSum(dev[0]);
    s.dev[1] = HorizontalSum(dev[1]);
#else
    int mask = 0;
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        const float proj = static_cast<float>(n * b.p[0][i] - sum[0]) * axis[0] + static_cast<float>(n * b.p[1][i] - sum[1]) * axis[1] +
                           static_cast<float>(n * b.p[2][i] - sum[2]) * axis[2];
        const int k = proj > 0;
        mask |= k << i;
        ++s.n[k];
        for (int c = 0; c < 3; ++c) s.sum[k][c] += b.p[c][i];
    }
    int t[2];
    for (int k = 0; k < 2; ++k) t[k] = s.sum[k][0] + s.sum[k][1] + s.sum[k][2];
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        const int k = (mask >> i) & 1;
        s.dev[k] += std::abs(s.n[k] * (b.p[0][i] + b.p[1][i] + b.p[2][i]) - t[k]);
    }
#endif
    return s;
}

// The two cluster centres and, per cluster, how far its pixels sit from the centre along
// grey (the paint distance to aim for). False when the pixels do not split.
inline bool TwoClusters(const Block& b, float c1[3], float c2[3], float spread[2]) {
    int sum[3];
    float cov[6];
    ClusterMoments(b, sum, cov);
    // Power iteration for the principal axis. Only its direction matters (the split is by the
    // sign of a projection), and four steps stay far inside float range (every entry of cov
    // is below 2^23 and the axis grows by at most 3 * 2^23 a step), so no step divides.
    float axis[3] = {1, 1, 1};
    for (int it = 0; it < 4; ++it) {
        const float x = cov[0] * axis[0] + cov[1] * axis[1] + cov[2] * axis[2];
        const float y = cov[1] * axis[0] + cov[3] * axis[1] + cov[4] * axis[2];
        const float z = cov[2] * axis[0] + cov[4] * axis[1] + cov[5] * axis[2];
        axis[0] = x; axis[1] = y; axis[2] = z;
    }
    if (axis[0] == 0 && axis[1] == 0 && axis[2] == 0) return false;
    const ClusterSplit s = SplitAlong(b, sum, axis);
    if (!s.n[0] || !s.n[1]) return false;
    // Centres: the side's sums over its count. Spread: dev / (3 n_side) summed over the side,
    // divided by n_side.
#if defined(__AVX2__)
    // One division for all eight, from registers (the sums staged through memory made the
    // wide read wait for the narrow writes); the same quotients.
    const __m256 num = _mm256_cvtepi32_ps(_mm256_setr_epi32(s.sum[0][0], s.sum[0][1], s.sum[0][2], s.dev[0], s.sum[1][0],
                                                             s.sum[1][1], s.sum[1][2], s.dev[1]));
    const __m256 den = _mm256_cvtepi32_ps(_mm256_setr_epi32(s.n[0], s.n[0], s.n[0], 3 * s.n[0] * s.n[0], s.n[1], s.n[1],
                                                             s.n[1], 3 * s.n[1] * s.n[1]));
    alignas(32) float q[8];
    _mm256_store_ps(q, _mm256_div_ps(num, den));
    for (int c = 0; c < 3; ++c) {
        c1[c] = q[c];
        c2[c] = q[4 + c];
    }
    spread[0] = q[3];
    spread[1] = q[7];
#else
    for (int c = 0; c < 3; ++c) {
        c1[c] = static_cast<float>(s.sum[0][c]) / static_cast<float>(s.n[0]);
        c2[c] = static_cast<float>(s.sum[1][c]) / static_cast<float>(s.n[1]);
    }
    for (int k = 0; k < 2; ++k) spread[k] = static_cast<float>(s.dev[k]) / static_cast<float>(3 * s.n[k] * s.n[k]);
#endif
    return true;
}
