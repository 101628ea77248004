// Part of the ETC2 block encoder, included once per instruction set: the T and H modes
// (two 4-bit colours and a distance; four paint colours shared by the whole block), and
// the overflow bits that tell the decoder these modes and planar apart.

// The free bits of T, H and planar blocks are set so that the decoder's overflow test
// picks the mode: a 5-bit colour field c and 3-bit delta d overflow when c + d leaves
// 0..31. fieldHi is the top bit of the field; k (2 bits) and m (2 bits) are the fixed
// low bits of c and d; the three high bits of c and the high bit of d are free.
// Both without branches: which way a block goes is data, and photos mispredict it.
inline uint64_t ForceOverflow(uint64_t v, int fieldHi) {
    const int k = static_cast<int>((v >> (fieldHi - 4)) & 3), m = static_cast<int>((v >> (fieldHi - 7)) & 3);
    const uint64_t up = 7ull << (fieldHi - 2);    // 28 + k + m > 31 when k + m >= 4
    const uint64_t down = 1ull << (fieldHi - 5);  // else k + m - 4 < 0
    const uint64_t high = 0 - static_cast<uint64_t>(k + m >= 4);
    return (v & ~(up | down)) | (up & high) | (down & ~high);
}

// Keeps a field from overflowing by its free top bit: 0 when the delta is positive, 1 when negative.
inline uint64_t PreventOverflow(uint64_t v, int fieldHi) {
    return (v & ~(1ull << fieldHi)) | ((v >> (fieldHi - 5)) & 1) << fieldHi;
}

inline uint64_t SetT(uint64_t v) { return ForceOverflow(v, 63); }
inline uint64_t SetH(uint64_t v) { return ForceOverflow(PreventOverflow(v, 63), 55); }
// Planar's fields come with their free bits 0 (PlanarBits, BestPlanarRows), so its bits go in
// by or alone: R and G keep from overflowing by their sign bits, B overflows (k + m of its
// fields decides which way). The same as ForceOverflow(PreventOverflow(PreventOverflow(v,
// 63), 55), 47) for such fields, in fewer steps on the path most photo blocks take.
inline uint64_t SetPlanar(uint64_t v) {
    // Bits 58 and 50 copied five up (63 and 55 are 0 here).
    v |= (v << 5) & (1ull << 63 | 1ull << 55);
    const uint64_t over = (((v >> 43) & 3) + ((v >> 40) & 3)) >> 2;
    return v | ((0 - over) & (7ull << 45)) | (over ^ 1) << 42;
}

// Nearest of four paint colours (paint[0]) per pixel; returns the error (INT_MAX when not
// below limit) and fills the indices.
inline int AssignPaint(const Block& b, const int paint[2][4][3], int* indices, int limit) {
    const int total = AssignNearest(b, paint, PaintLayout::One, indices);
    return total >= limit ? INT_MAX : total;
}

// The four paint colours of T and H at distance d: paint k is clamp(centre k + sign k * d)
// per channel, the centres given per channel (centre[c][k]).
struct PaintSet {
    int centre[3][4];
    int sign[4];
};

#if defined(__AVX2__)
// A pixel's squared distance to one colour (rg: (g << 16) | r, bl: b in every lane), times
// four plus the colour's index: the least of these is the nearest colour, the lower index
// on ties (as a strict comparison keeps it), and >> 2 gives back its error.
inline __m256i PackedError(__m256i prg, __m256i pbz, __m256i rg, __m256i bl, int k) {
    const __m256i d1 = _mm256_sub_epi16(prg, rg), d2 = _mm256_sub_epi16(pbz, bl);
    const __m256i e = _mm256_add_epi32(_mm256_madd_epi16(d1, d1), _mm256_madd_epi16(d2, d2));
    return _mm256_or_si256(_mm256_slli_epi32(e, 2), _mm256_set1_epi32(k));
}

// The counted error of eight pixels from their packed nearest colours.
inline __m256i CountedError(__m256i packed, const Block& b, int h) {
    return _mm256_and_si256(_mm256_srli_epi32(packed, 2), _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask + h * 8)));
}
#endif

#if defined(__AVX512BW__)
// AssignPaintSet's work before the sum: per pixel its counted error and its paint index.
inline void PaintSetLanes(const Block& b, const PaintSet& set, int d, __m512i& counted, __m512i& index) {
    // All sixteen pixels in one register: (r, g) word pairs and (b, 0) pairs.
    const __m128i off = _mm_sign_epi32(_mm_set1_epi32(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.sign)));
    __m128i ch[3];
    for (int c = 0; c < 3; ++c) {
        const __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(set.centre[c])), off);
        ch[c] = _mm_min_epi32(_mm_max_epi32(v, _mm_setzero_si128()), _mm_set1_epi32(255));
    }
    const __m512i rg4 = _mm512_castsi128_si512(_mm_or_si128(ch[0], _mm_slli_epi32(ch[1], 16)));
    const __m512i b4 = _mm512_castsi128_si512(ch[2]);
    const __m512i prg = _mm512_load_si512(b.rg), pbz = _mm512_load_si512(b.b0);
    __m512i best = _mm512_set1_epi32(INT_MAX), idx = _mm512_setzero_si512();
    for (int k = 0; k < 4; ++k) {
        const __m512i d1 = _mm512_sub_epi16(prg, _mm512_permutexvar_epi32(_mm512_set1_epi32(k), rg4));
        const __m512i d2 = _mm512_sub_epi16(pbz, _mm512_permutexvar_epi32(_mm512_set1_epi32(k), b4));
        const __m512i e = _mm512_add_epi32(_mm512_madd_epi16(d1, d1), _mm512_madd_epi16(d2, d2));
        const __mmask16 lt = _mm512_cmpgt_epi32_mask(best, e);
        best = _mm512_min_epi32(best, e);
        idx = _mm512_mask_mov_epi32(idx, lt, _mm512_set1_epi32(k));
    }
    counted = _mm512_and_si512(best, _mm512_load_si512(b.wmask));
    index = idx;
}

// The sums of the sixteen lanes of count (up to eight) registers, side by side: the
// searches below sum their candidates together instead of one reduction each.
inline void LaneSums(const __m512i* v, int count, int* sums) {
    __m256i a[8];
    for (int k = 0; k < 8; ++k)
        a[k] = k < count ? _mm256_add_epi32(_mm512_castsi512_si256(v[k]), _mm512_extracti64x4_epi64(v[k], 1)) : _mm256_setzero_si256();
    const __m256i g0 = _mm256_hadd_epi32(_mm256_hadd_epi32(a[0], a[1]), _mm256_hadd_epi32(a[2], a[3]));
    const __m256i g1 = _mm256_hadd_epi32(_mm256_hadd_epi32(a[4], a[5]), _mm256_hadd_epi32(a[6], a[7]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums), _mm256_add_epi32(_mm256_permute2x128_si256(g0, g1, 0x20),
                                                                         _mm256_permute2x128_si256(g0, g1, 0x31)));
}
#endif

// AssignPaint for a paint set, the colours made and spread to the lanes in registers.
inline int AssignPaintSet(const Block& b, const PaintSet& set, int d, int* indices, int limit) {
#if defined(__AVX512BW__)
    __m512i counted, index;
    PaintSetLanes(b, set, d, counted, index);
    _mm512_storeu_si512(indices, index);
    const int err = _mm512_reduce_add_epi32(counted);
    return err >= limit ? INT_MAX : err;
#elif defined(__AVX2__)
    const __m128i off = _mm_sign_epi32(_mm_set1_epi32(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.sign)));
    __m128i ch[3];
    for (int c = 0; c < 3; ++c) {
        const __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(set.centre[c])), off);
        ch[c] = _mm_min_epi32(_mm_max_epi32(v, _mm_setzero_si128()), _mm_set1_epi32(255));
    }
    const __m256i rg4 = _mm256_castsi128_si256(_mm_or_si128(ch[0], _mm_slli_epi32(ch[1], 16)));
    const __m256i b4 = _mm256_castsi128_si256(ch[2]);
    __m256i rg[4], bl[4];
    for (int k = 0; k < 4; ++k) {
        rg[k] = _mm256_permutevar8x32_epi32(rg4, _mm256_set1_epi32(k));
        bl[k] = _mm256_permutevar8x32_epi32(b4, _mm256_set1_epi32(k));
    }
    __m256i total = _mm256_setzero_si256();
    for (int h = 0; h < 2; ++h) {
        const __m256i prg = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.rg + h * 16));
        const __m256i pbz = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.b0 + h * 16));
        __m256i best = _mm256_set1_epi32(INT_MAX), idx = _mm256_setzero_si256();
        for (int k = 0; k < 4; ++k) {
            const __m256i d1 = _mm256_sub_epi16(prg, rg[k]), d2 = _mm256_sub_epi16(pbz, bl[k]);
            const __m256i e = _mm256_add_epi32(_mm256_madd_epi16(d1, d1), _mm256_madd_epi16(d2, d2));
            const __m256i lt = _mm256_cmpgt_epi32(best, e);
            best = _mm256_min_epi32(best, e);
            idx = _mm256_blendv_epi8(idx, _mm256_set1_epi32(k), lt);
        }
        total = _mm256_add_epi32(total, _mm256_and_si256(best, _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask + h * 8))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(indices + h * 8), idx);
    }
    const int err = HorizontalSum(total);
    return err >= limit ? INT_MAX : err;
#else
    int paint[2][4][3];
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) paint[0][k][c] = Clamp255(set.centre[c][k] + set.sign[k] * d);
    return AssignPaint(b, paint, indices, limit);
#endif
}

#if defined(__AVX512BW__)
// PackedError for all sixteen pixels.
inline __m512i PackedError16(__m512i prg, __m512i pbz, __m512i rg, __m512i bl, int k) {
    const __m512i d1 = _mm512_sub_epi16(prg, rg), d2 = _mm512_sub_epi16(pbz, bl);
    const __m512i e = _mm512_add_epi32(_mm512_madd_epi16(d1, d1), _mm512_madd_epi16(d2, d2));
    return _mm512_or_si512(_mm512_slli_epi32(e, 2), _mm512_set1_epi32(k));
}

// T's lone colour (paint 0) and the centre (paint 2) do not move with the distance: the
// nearer of the two per pixel, packed as PackedError packs it, is found once per order.
struct TFixedPaints {
    __m512i nearer;
};

inline TFixedPaints FixedTPaints(const Block& b, const int lone[3], const int centre[3]) {
    const __m512i prg = _mm512_load_si512(b.rg), pbz = _mm512_load_si512(b.b0);
    auto rgOf = [](const int c[3]) { return _mm512_set1_epi32((c[1] << 16) | c[0]); };
    return {_mm512_min_epu32(PackedError16(prg, pbz, rgOf(lone), _mm512_set1_epi32(lone[2]), 0),
                             PackedError16(prg, pbz, rgOf(centre), _mm512_set1_epi32(centre[2]), 2))};
}

// T's paints at distance d, the fixed two already assigned: per pixel the least packed
// error (error * 4 + paint index).
inline __m512i TLanes(const Block& b, const TFixedPaints& fixed, const int centre[3], int d) {
    // centre + d and centre - d (r, g, b, 0 each), clamped to 0..255.
    const __m256i c4 = _mm256_setr_epi32(centre[0], centre[1], centre[2], 0, centre[0], centre[1], centre[2], 0);
    const __m256i pm = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(c4, _mm256_setr_epi32(d, d, d, 0, -d, -d, -d, 0)),
                                                         _mm256_setzero_si256()),
                                        _mm256_set1_epi32(255));
    const __m256i rgPair = _mm256_or_si256(pm, _mm256_slli_epi32(_mm256_shuffle_epi32(pm, _MM_SHUFFLE(3, 2, 1, 1)), 16));
    const __m512i rgPair16 = _mm512_castsi256_si512(rgPair), pm16 = _mm512_castsi256_si512(pm);
    const __m512i prg = _mm512_load_si512(b.rg), pbz = _mm512_load_si512(b.b0);
    const __m512i plus = PackedError16(prg, pbz, _mm512_permutexvar_epi32(_mm512_set1_epi32(0), rgPair16),
                                       _mm512_permutexvar_epi32(_mm512_set1_epi32(2), pm16), 1);
    const __m512i minus = PackedError16(prg, pbz, _mm512_permutexvar_epi32(_mm512_set1_epi32(4), rgPair16),
                                        _mm512_permutexvar_epi32(_mm512_set1_epi32(6), pm16), 3);
    return _mm512_min_epu32(fixed.nearer, _mm512_min_epu32(plus, minus));
}
#elif defined(__AVX2__)
inline __m256i SpreadRg(const int c[3]) { return _mm256_set1_epi32((c[1] << 16) | c[0]); }
inline __m256i SpreadB(const int c[3]) { return _mm256_set1_epi32(c[2]); }

// T's lone colour (paint 0) and the centre (paint 2) do not move with the distance: the
// nearer of the two per pixel, packed as PackedError packs it, is found once per order.
struct TFixedPaints {
    __m256i nearer[2];
};

inline TFixedPaints FixedTPaints(const Block& b, const int lone[3], const int centre[3]) {
    TFixedPaints f;
    for (int h = 0; h < 2; ++h) {
        const __m256i prg = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.rg + h * 16));
        const __m256i pbz = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.b0 + h * 16));
        f.nearer[h] = _mm256_min_epu32(PackedError(prg, pbz, SpreadRg(lone), SpreadB(lone), 0),
                                       PackedError(prg, pbz, SpreadRg(centre), SpreadB(centre), 2));
    }
    return f;
}

// AssignPaintSet for T's paints at distance d, the fixed two already assigned.
inline int AssignT(const Block& b, const TFixedPaints& fixed, const int centre[3], int d, int* indices, int limit) {
    // centre + d and centre - d side by side (r, g, b, 0 | r, g, b, 0), clamped to 0..255.
    const __m128i c4 = _mm_setr_epi32(centre[0], centre[1], centre[2], 0);
    const __m256i pm = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(_mm256_set_m128i(c4, c4), _mm256_setr_epi32(d, d, d, 0, -d, -d, -d, 0)),
                                                         _mm256_setzero_si256()),
                                        _mm256_set1_epi32(255));
    // (g << 16) | r and b per colour, each spread to every lane.
    const __m256i rgPair = _mm256_or_si256(pm, _mm256_slli_epi32(_mm256_shuffle_epi32(pm, _MM_SHUFFLE(3, 2, 1, 1)), 16));
    const __m256i rgP = _mm256_permutevar8x32_epi32(rgPair, _mm256_set1_epi32(0));
    const __m256i rgM = _mm256_permutevar8x32_epi32(rgPair, _mm256_set1_epi32(4));
    const __m256i bP = _mm256_permutevar8x32_epi32(pm, _mm256_set1_epi32(2));
    const __m256i bM = _mm256_permutevar8x32_epi32(pm, _mm256_set1_epi32(6));
    __m256i total = _mm256_setzero_si256(), idx[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i prg = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.rg + h * 16));
        const __m256i pbz = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.b0 + h * 16));
        const __m256i m = _mm256_min_epu32(fixed.nearer[h], _mm256_min_epu32(PackedError(prg, pbz, rgP, bP, 1), PackedError(prg, pbz, rgM, bM, 3)));
        total = _mm256_add_epi32(total, CountedError(m, b, h));
        if (h == 0 && HorizontalSum(total) >= limit) return INT_MAX;
        idx[h] = _mm256_and_si256(m, _mm256_set1_epi32(3));
    }
    const int err = HorizontalSum(total);
    if (err >= limit) return INT_MAX;
    for (int h = 0; h < 2; ++h) _mm256_storeu_si256(reinterpret_cast<__m256i*>(indices + h * 8), idx[h]);
    return err;
}
#endif

// Distance indices worth trying: all of them, or the three nearest to an estimate.
inline int DistanceCandidates(float estimate, bool all, int* out) {
    if (all) {
        for (int i = 0; i < 8; ++i) out[i] = i;
        return 8;
    }
    // The distances ascend: the nearest is the number of midpoints below the estimate (a
    // tie keeps the lower).
#if defined(__SSE4_1__)
    // The same seven comparisons side by side (the eighth lane never counts).
    const __m128 e = _mm_set1_ps(estimate);
    const int below = _mm_movemask_ps(_mm_cmpgt_ps(e, _mm_setr_ps(4.5f, 8.5f, 13.5f, 19.5f))) |
                      _mm_movemask_ps(_mm_cmpgt_ps(e, _mm_setr_ps(27.5f, 36.5f, 52.5f, INFINITY))) << 4;
    const int nearest = __builtin_popcount(static_cast<unsigned>(below));
#else
    constexpr float MIDPOINTS[7] = {4.5f, 8.5f, 13.5f, 19.5f, 27.5f, 36.5f, 52.5f};
    int nearest = 0;
    for (float m : MIDPOINTS) nearest += estimate > m;
#endif
    int n = 0;
    for (int i = std::max(0, nearest - 1); i <= std::min(7, nearest + 1); ++i) out[n++] = i;
    return n;
}

inline void Quantize4(const float c[3], int q[3]) {
#if defined(__SSE4_1__)
    alignas(16) int out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), QuantizeLanes(_mm_setr_ps(c[0], c[1], c[2], 0.0f), 4));
    std::copy(out, out + 3, q);
#else
    for (int k = 0; k < 3; ++k) q[k] = Quantize(c[k], 4);
#endif
}

// Centres a search's winning assignment points to: per group of paint indices, the mean of
// pixel - offset over the visible pixels that took them. False when a group is empty.
inline bool CentresOf(const Block& b, const int* indices, const int group[4], const int offset[4], float centre[2][3]) {
    int sum[2][3] = {{0, 0, 0}, {0, 0, 0}}, n[2] = {0, 0};
    for (int i = 0; i < 16; ++i) {
        if (!b.w[i]) continue;
        const int g = group[indices[i]];
        for (int c = 0; c < 3; ++c) sum[g][c] += b.p[c][i] - offset[indices[i]];
        ++n[g];
    }
    if (!n[0] || !n[1]) return false;
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < 3; ++c) centre[g][c] = static_cast<float>(sum[g][c]) / n[g];
    return true;
}

// The block of an H candidate: colours qa, qc (4 bits a channel), distance index di, the
// pixels' paint indices; refined (when given) gets the centres its assignment points to.
inline void TakeH(const Block& b, const int qa[3], const int qc[3], int di, const int* indices, int err, Candidate& best,
                  float (*refined)[3], bool* hasRefined) {
    uint64_t v = static_cast<uint64_t>(qa[0]) << 59 | static_cast<uint64_t>(qa[1] >> 1) << 56 |
                 static_cast<uint64_t>(qa[1] & 1) << 52 | static_cast<uint64_t>(qa[2] >> 3) << 51 |
                 static_cast<uint64_t>(qa[2] & 7) << 47 | static_cast<uint64_t>(qc[0]) << 43 |
                 static_cast<uint64_t>(qc[1]) << 39 | static_cast<uint64_t>(qc[2]) << 35 |
                 static_cast<uint64_t>(di >> 2) << 34 | 1ull << 33 | static_cast<uint64_t>((di >> 1) & 1) << 32;
    PutIndices(v, indices);
    best.bits = SetH(v);
    best.err = err;
    if (refined) {
        const int d = DISTANCES[di];
        const int group[4] = {0, 0, 1, 1}, offset[4] = {d, -d, d, -d};
        *hasRefined = CentresOf(b, indices, group, offset, refined);
    }
}

// The same for T: q1 the lone colour, q2 the centre of the other three.
inline void TakeT(const Block& b, const int q1[3], const int q2[3], int di, const int* indices, int err, Candidate& best,
                  float (*refined)[3], bool* hasRefined) {
    uint64_t v = static_cast<uint64_t>(q1[0] >> 2) << 59 | static_cast<uint64_t>(q1[0] & 3) << 56 |
                 static_cast<uint64_t>(q1[1]) << 52 | static_cast<uint64_t>(q1[2]) << 48 |
                 static_cast<uint64_t>(q2[0]) << 44 | static_cast<uint64_t>(q2[1]) << 40 |
                 static_cast<uint64_t>(q2[2]) << 36 | static_cast<uint64_t>(di >> 1) << 34 | 1ull << 33 |
                 static_cast<uint64_t>(di & 1) << 32;
    PutIndices(v, indices);
    best.bits = SetT(v);
    best.err = err;
    if (refined) {
        const int d = DISTANCES[di];
        const int group[4] = {0, 1, 1, 1}, offset[4] = {0, d, 0, -d};
        *hasRefined = CentresOf(b, indices, group, offset, refined);
    }
}

// The first of count sums below limit that no later one undercuts (the one a search taking
// strictly better candidates in turn ends with), or -1.
inline int FirstLeast(const int* sums, int count, int limit) {
    int winner = -1;
    for (int j = 0; j < count; ++j)
        if (sums[j] < limit) {
            limit = sums[j];
            winner = j;
        }
    return winner;
}

#if defined(__AVX512F__)
// FirstLeast over up to sixteen sums at once: the least of sum * 16 + index (an error of
// sixteen pixels is below 2^22) is the least sum and, among equal ones, the first.
inline int FirstLeast16(const int* sums, int count, int limit) {
    if (count == 0) return -1;
    const __m512i index = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __mmask16 used = static_cast<__mmask16>((1u << count) - 1);
    const __m512i keys = _mm512_or_si512(_mm512_slli_epi32(_mm512_maskz_loadu_epi32(used, sums), 4), index);
    const int least = _mm512_mask_reduce_min_epi32(used, keys);
    return (least >> 4) < limit ? (least & 15) : -1;
}
#endif

// refined (when given) gets the centres of the winning assignment, for another search.
inline Candidate BestH(const Block& b, const float cl1[3], const float cl2[3], const int* distances, int count, int limit,
                       float (*refined)[3] = nullptr, bool* hasRefined = nullptr) {
    Candidate best;
    best.err = limit;
    int q1[3], q2[3];
    Quantize4(cl1, q1);
    Quantize4(cl2, q2);
    int e1[3] = {Extend4(q1[0]), Extend4(q1[1]), Extend4(q1[2])};
    int e2[3] = {Extend4(q2[0]), Extend4(q2[1]), Extend4(q2[2])};
    const int v1 = (e1[0] << 16) | (e1[1] << 8) | e1[2], v2 = (e2[0] << 16) | (e2[1] << 8) | e2[2];
    alignas(64) int indices[16];
    // Paint colours a + d, a - d, c + d, c - d; a is the first colour unless swapped.
    const PaintSet sets[2] = {{{{e1[0], e1[0], e2[0], e2[0]}, {e1[1], e1[1], e2[1], e2[1]}, {e1[2], e1[2], e2[2], e2[2]}}, {1, -1, 1, -1}},
                              {{{e2[0], e2[0], e1[0], e1[0]}, {e2[1], e2[1], e1[1], e1[1]}, {e2[2], e2[2], e1[2], e1[2]}}, {1, -1, 1, -1}}};
    // The lowest distance bit is implied by the order of the two colours.
    auto swapped = [&](int di) { return ((di & 1) != 0) != (v1 >= v2); };
#if defined(__AVX512BW__)
    // Every candidate's errors first, summed together instead of one reduction each.
    __m512i counted[8], index[8];
    int tried[8], m = 0;
    for (int n = 0; n < count; ++n) {
        const int di = distances[n];
        if (swapped(di) && v1 == v2) continue;
        PaintSetLanes(b, sets[swapped(di)], DISTANCES[di], counted[m], index[m]);
        tried[m++] = di;
    }
    alignas(32) int sums[8];
    LaneSums(counted, m, sums);
    const int winner = FirstLeast(sums, m, best.err);
    if (winner >= 0) {
        const int di = tried[winner];
        _mm512_store_si512(indices, index[winner]);
        TakeH(b, swapped(di) ? q2 : q1, swapped(di) ? q1 : q2, di, indices, sums[winner], best, refined, hasRefined);
    }
#else
    for (int n = 0; n < count; ++n) {
        const int di = distances[n];
        const bool swap = swapped(di);
        if (swap && v1 == v2) continue;
        const int err = AssignPaintSet(b, sets[swap], DISTANCES[di], indices, best.err);
        if (err < best.err) TakeH(b, swap ? q2 : q1, swap ? q1 : q2, di, indices, err, best, refined, hasRefined);
    }
#endif
    return best;
}

inline Candidate BestT(const Block& b, const float cl1[3], const float cl2[3], const float spread[2], bool all, int limit,
                       float (*refined)[3] = nullptr, bool* hasRefined = nullptr) {
    Candidate best;
    best.err = limit;
    alignas(64) int indices[16];
    int quantized[2][3];
    Quantize4(cl1, quantized[0]);
    Quantize4(cl2, quantized[1]);
#if defined(__AVX512BW__)
    // As BestH: every candidate's errors first (both orders), summed together.
    __m512i packed[16], counted[16];
    int tried[16], orders[16], m = 0;
#endif
    for (int order = 0; order < 2; ++order) {
        // q1: the lone colour, q2: the centre of the other three
        const int* q1 = quantized[order];
        const int* q2 = quantized[1 - order];
        int e1[3] = {Extend4(q1[0]), Extend4(q1[1]), Extend4(q1[2])};
        int e2[3] = {Extend4(q2[0]), Extend4(q2[1]), Extend4(q2[2])};
        int distances[8];
        const int count = DistanceCandidates(spread[order ? 0 : 1], all, distances);
        // Paint colours: the lone colour, then the other centre + d, itself, - d.
#if defined(__AVX2__)
        const TFixedPaints fixed = FixedTPaints(b, e1, e2);
#else
        const PaintSet set = {{{e1[0], e2[0], e2[0], e2[0]}, {e1[1], e2[1], e2[1], e2[1]}, {e1[2], e2[2], e2[2], e2[2]}}, {0, 1, 0, -1}};
#endif
        for (int n = 0; n < count; ++n) {
            const int di = distances[n];
#if defined(__AVX512BW__)
            packed[m] = TLanes(b, fixed, e2, DISTANCES[di]);
            counted[m] = _mm512_and_si512(_mm512_srli_epi32(packed[m], 2), _mm512_load_si512(b.wmask));
            tried[m] = di;
            orders[m++] = order;
#else
#if defined(__AVX2__)
            const int err = AssignT(b, fixed, e2, DISTANCES[di], indices, best.err);
#else
            const int err = AssignPaintSet(b, set, DISTANCES[di], indices, best.err);
#endif
            if (err < best.err) TakeT(b, q1, q2, di, indices, err, best, refined, hasRefined);
#endif
        }
    }
#if defined(__AVX512BW__)
    alignas(32) int sums[16];
    LaneSums(counted, std::min(m, 8), sums);
    if (m > 8) LaneSums(counted + 8, m - 8, sums + 8);
    const int winner = FirstLeast(sums, m, best.err);
    if (winner >= 0) {
        const int order = orders[winner];
        _mm512_store_si512(indices, _mm512_and_si512(packed[winner], _mm512_set1_epi32(3)));
        TakeT(b, quantized[order], quantized[1 - order], tried[winner], indices, sums[winner], best, refined, hasRefined);
    }
#endif
    return best;
}

#if defined(__AVX512BW__)
// Normal effort's H search then T search (BestH, then BestT below the better limit) as one:
// H at distance d paints e1 ± d and e2 ± d, T the lone colour, the other centre and that
// centre ± d, so per pixel the nearest of e1 ± d, of e2 ± d and of e1, e2 serve both. Every
// candidate's error comes from those; the first least below the limit in the order of the
// two searches wins, and only its paint indices are found again.
inline Candidate BestTHNormal(const Block& b, const float cl1[3], const float cl2[3], const float spread[2], int limit) {
    Candidate best;
    best.err = limit;
    // Each colour's four lanes stored whole: the scalar reads after take their data straight
    // from the stores (copied three at a time, wide reads across both colours had to wait).
    alignas(16) int q[2][4], e[2][4];
    for (int k = 0; k < 2; ++k) {
        const float* cl = k ? cl2 : cl1;
        const __m128i qk = QuantizeLanes(_mm_setr_ps(cl[0], cl[1], cl[2], 0.0f), 4);
        _mm_store_si128(reinterpret_cast<__m128i*>(q[k]), qk);
        _mm_store_si128(reinterpret_cast<__m128i*>(e[k]), _mm_or_si128(_mm_slli_epi32(qk, 4), qk));
    }
    const int v1 = (e[0][0] << 16) | (e[0][1] << 8) | e[0][2], v2 = (e[1][0] << 16) | (e[1][1] << 8) | e[1][2];
    const __m512i prg = _mm512_load_si512(b.rg), pbz = _mm512_load_si512(b.b0);
    const __m512i visible = _mm512_load_si512(b.wmask);
    auto squared = [&](const int c[3]) {
        const __m512i d1 = _mm512_sub_epi16(prg, _mm512_set1_epi32((c[1] << 16) | c[0]));
        const __m512i d2 = _mm512_sub_epi16(pbz, _mm512_set1_epi32(c[2]));
        return _mm512_add_epi32(_mm512_madd_epi16(d1, d1), _mm512_madd_epi16(d2, d2));
    };
    const __m512i fixed = _mm512_min_epu32(squared(e[0]), squared(e[1]));
    // Per colour k and distance index, the nearer of colour ± distance (made when first asked).
    __m512i pair[2][8];
    unsigned made[2] = {0, 0};
    auto nearer = [&](int k, int di) -> const __m512i& {
        if (!(made[k] >> di & 1)) {
            const int d = DISTANCES[di];
            int plus[3], minus[3];
            for (int c = 0; c < 3; ++c) {
                plus[c] = Clamp255(e[k][c] + d);
                minus[c] = Clamp255(e[k][c] - d);
            }
            pair[k][di] = _mm512_min_epu32(squared(plus), squared(minus));
            made[k] |= 1u << di;
        }
        return pair[k][di];
    };
    // Candidates in the searches' order: H's distances, then T's with each colour alone.
    __m512i counted[16];
    int kind[16], tried[16], m = 0;  // kind: 0 H, 1 T with e1 alone, 2 T with e2 alone
    int hDistances[8];
    const int hCount = DistanceCandidates((spread[0] + spread[1]) / 2, false, hDistances);
    auto swapped = [&](int di) { return ((di & 1) != 0) != (v1 >= v2); };
    for (int n = 0; n < hCount; ++n) {
        const int di = hDistances[n];
        if (swapped(di) && v1 == v2) continue;
        counted[m] = _mm512_and_si512(_mm512_min_epu32(nearer(0, di), nearer(1, di)), visible);
        kind[m] = 0;
        tried[m++] = di;
    }
    for (int order = 0; order < 2; ++order) {
        int distances[8];
        const int count = DistanceCandidates(spread[order ? 0 : 1], false, distances);
        for (int n = 0; n < count; ++n) {
            counted[m] = _mm512_and_si512(_mm512_min_epu32(fixed, nearer(1 - order, distances[n])), visible);
            kind[m] = 1 + order;
            tried[m++] = distances[n];
        }
    }
    alignas(32) int sums[16];
    LaneSums(counted, std::min(m, 8), sums);
    if (m > 8) LaneSums(counted + 8, m - 8, sums + 8);
    const int winner = FirstLeast16(sums, m, best.err);
    if (winner < 0) return best;
    const int di = tried[winner];
    alignas(64) int indices[16];
    if (kind[winner] == 0) {
        const bool swap = swapped(di);
        const int* a = swap ? e[1] : e[0];
        const int* c = swap ? e[0] : e[1];
        const PaintSet set = {{{a[0], a[0], c[0], c[0]}, {a[1], a[1], c[1], c[1]}, {a[2], a[2], c[2], c[2]}}, {1, -1, 1, -1}};
        __m512i err, index;
        PaintSetLanes(b, set, DISTANCES[di], err, index);
        _mm512_store_si512(indices, index);
        TakeH(b, swap ? q[1] : q[0], swap ? q[0] : q[1], di, indices, sums[winner], best, nullptr, nullptr);
    } else {
        const int order = kind[winner] - 1;
        const TFixedPaints fixedT = FixedTPaints(b, e[order], e[1 - order]);
        _mm512_store_si512(indices, _mm512_and_si512(TLanes(b, fixedT, e[1 - order], DISTANCES[di]), _mm512_set1_epi32(3)));
        TakeT(b, q[order], q[1 - order], di, indices, sums[winner], best, nullptr, nullptr);
    }
    return best;
}
#endif
