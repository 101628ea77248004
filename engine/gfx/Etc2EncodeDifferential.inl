// Part of the ETC2 block encoder, included once per instruction set: the individual and
// differential modes (two half blocks, each a base colour and a modifier table).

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

// Fast table choice: without clamping, a pixel's error with modifier m is
// D + 2mS + 3m^2 (D, S: squared and plain sums of base - pixel over the channels),
// so the best modifier per table follows from |S| alone.
inline int FastHalfError(const Block& b, const int* half, const int base[3], int& bestTable) {
    alignas(32) int s[8], wt[8];
    int sumD = 0;
#if defined(__AVX2__)
    {
        // The half's eight pixels in one register: halves 0 and 1 are runs, 2 and 3 take
        // rows 0, 1 or rows 2, 3 of each column.
        const int k = static_cast<int>(half - HALVES[0]) / 8;
        auto gather = [k](const int* v) {
            if (k < 2) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + k * 8));
            const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v));
            const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + 8));
            const __m256i pick = k == 2 ? _mm256_setr_epi32(0, 1, 4, 5, 0, 1, 4, 5) : _mm256_setr_epi32(2, 3, 6, 7, 2, 3, 6, 7);
            return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(lo, pick), _mm256_permutevar8x32_epi32(hi, pick), 0xF0);
        };
        const __m256i dr = _mm256_sub_epi32(_mm256_set1_epi32(base[0]), gather(b.p[0]));
        const __m256i dg = _mm256_sub_epi32(_mm256_set1_epi32(base[1]), gather(b.p[1]));
        const __m256i db = _mm256_sub_epi32(_mm256_set1_epi32(base[2]), gather(b.p[2]));
        const __m256i d = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(dr, dr), _mm256_mullo_epi32(dg, dg)),
                                           _mm256_mullo_epi32(db, db));
        const __m256i sv = _mm256_slli_epi32(_mm256_abs_epi32(_mm256_add_epi32(_mm256_add_epi32(dr, dg), db)), 1);
        const __m256i w = gather(b.wmask);
        _mm256_store_si256(reinterpret_cast<__m256i*>(s), sv);
        _mm256_store_si256(reinterpret_cast<__m256i*>(wt), w);
        sumD = HorizontalSum(_mm256_and_si256(d, w));
    }
#else
    for (int j = 0; j < 8; ++j) {
        int i = half[j];
        int dr = base[0] - b.p[0][i], dg = base[1] - b.p[1][i], db = base[2] - b.p[2][i];
        s[j] = 2 * std::abs(dr + dg + db);
        wt[j] = b.w[i];
        sumD += wt[j] * (dr * dr + dg * dg + db * db);
    }
#endif
#if defined(__AVX2__)
    // All eight tables in the lanes of one register; a * s fits a 16-bit multiply-add
    // (s < 1531, a < 184) and its 32-bit result.
    const __m256i A = _mm256_setr_epi32(2, 5, 9, 13, 18, 24, 33, 47);
    const __m256i C = _mm256_setr_epi32(8, 17, 29, 42, 60, 80, 106, 183);
    const __m256i fa = _mm256_mullo_epi32(_mm256_set1_epi32(3), _mm256_mullo_epi32(A, A));
    const __m256i fc = _mm256_mullo_epi32(_mm256_set1_epi32(3), _mm256_mullo_epi32(C, C));
    // Hidden pixels (wt 0 here) add nothing.
    __m256i sum = _mm256_setzero_si256();
    for (int j = 0; j < 8; ++j) {
        const __m256i sj = _mm256_set1_epi32(s[j]);
        const __m256i m = _mm256_min_epi32(_mm256_sub_epi32(fa, _mm256_madd_epi16(A, sj)),
                                           _mm256_sub_epi32(fc, _mm256_madd_epi16(C, sj)));
        sum = _mm256_add_epi32(sum, _mm256_and_si256(m, _mm256_set1_epi32(wt[j])));
    }
    // The lowest table with the least error, as the strict comparison below picks it.
    __m256i least = _mm256_min_epi32(sum, _mm256_permute2x128_si256(sum, sum, 1));
    least = _mm256_min_epi32(least, _mm256_shuffle_epi32(least, _MM_SHUFFLE(1, 0, 3, 2)));
    least = _mm256_min_epi32(least, _mm256_shuffle_epi32(least, _MM_SHUFFLE(2, 3, 0, 1)));
    bestTable = __builtin_ctz(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(sum, least)))));
    return _mm256_cvtsi256_si32(least) + sumD;
#elif defined(__SSE4_1__)
    alignas(32) int e[8];
    // Tables 0..3 and 4..7 in the lanes of two registers.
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
    _mm_store_si128(reinterpret_cast<__m128i*>(e), sum0);
    _mm_store_si128(reinterpret_cast<__m128i*>(e + 4), sum1);
#else
    int e[8];
    for (int t = 0; t < 8; ++t) {
        const int a = MODIFIERS[t][0], c = MODIFIERS[t][1];
        e[t] = 0;
        for (int j = 0; j < 8; ++j)
            if (wt[j]) e[t] += std::min(3 * a * a - a * s[j], 3 * c * c - c * s[j]);
    }
#endif
#if !defined(__AVX2__)
    int best = e[0];
    bestTable = 0;
    for (int t = 1; t < 8; ++t)
        if (e[t] < best) { best = e[t]; bestTable = t; }
    return best + sumD;
#endif
}

// AssignNearest for the paint of two halves, half h painted clamp(base h + modifier) with
// its table; halfErr and indices as there (either may be null).
inline int AssignHalves(const Block& b, bool flip, const int* const bases[2], const int tables[2], int* indices,
                        int* halfErr) {
#if defined(__AVX2__)
    // Per half the four colours in the lanes of one register, then spread to all lanes.
    __m256i rg[2][4], bl[2][4];
    for (int h = 0; h < 2; ++h) {
        const __m128i mod = _mm_loadu_si128(reinterpret_cast<const __m128i*>(MODIFIERS[tables[h]]));
        __m128i ch[3];
        for (int c = 0; c < 3; ++c)
            ch[c] = _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(_mm_set1_epi32(bases[h][c]), mod), _mm_setzero_si128()),
                                  _mm_set1_epi32(255));
        const __m256i rg4 = _mm256_castsi128_si256(_mm_or_si128(ch[0], _mm_slli_epi32(ch[1], 16)));
        const __m256i b4 = _mm256_castsi128_si256(ch[2]);
        for (int k = 0; k < 4; ++k) {
            rg[h][k] = _mm256_permutevar8x32_epi32(rg4, _mm256_set1_epi32(k));
            bl[h][k] = _mm256_permutevar8x32_epi32(b4, _mm256_set1_epi32(k));
        }
    }
    // Flip 1: rows 2 and 3 (lanes 2, 3 of each group of four) take the second half's paint.
    const __m256i rows23 = _mm256_setr_epi32(0, 0, -1, -1, 0, 0, -1, -1);
    if (flip)
        for (int k = 0; k < 4; ++k) {
            rg[0][k] = rg[1][k] = _mm256_blendv_epi8(rg[0][k], rg[1][k], rows23);
            bl[0][k] = bl[1][k] = _mm256_blendv_epi8(bl[0][k], bl[1][k], rows23);
        }
    __m256i total = _mm256_setzero_si256(), second = _mm256_setzero_si256();
    for (int h = 0; h < 2; ++h) {
        const __m256i prg = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.rg + h * 16));
        const __m256i pbz = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.b0 + h * 16));
        __m256i best = _mm256_set1_epi32(INT_MAX), idx = _mm256_setzero_si256();
        for (int k = 0; k < 4; ++k) {
            const __m256i d1 = _mm256_sub_epi16(prg, rg[h][k]), d2 = _mm256_sub_epi16(pbz, bl[h][k]);
            const __m256i e = _mm256_add_epi32(_mm256_madd_epi16(d1, d1), _mm256_madd_epi16(d2, d2));
            const __m256i lt = _mm256_cmpgt_epi32(best, e);
            best = _mm256_min_epi32(best, e);
            idx = _mm256_blendv_epi8(idx, _mm256_set1_epi32(k), lt);
        }
        const __m256i counted = _mm256_and_si256(best, _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask + h * 8)));
        total = _mm256_add_epi32(total, counted);
        if (flip) second = _mm256_add_epi32(second, _mm256_and_si256(counted, rows23));
        else if (h == 1) second = counted;
        if (indices) _mm256_storeu_si256(reinterpret_cast<__m256i*>(indices + h * 8), idx);
    }
    if (halfErr) *halfErr = HorizontalSum(second);
    return HorizontalSum(total);
#else
    int paint[2][4][3];
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c) paint[h][k][c] = Clamp255(bases[h][c] + MODIFIERS[tables[h]][k]);
    return AssignNearest(b, paint, flip ? PaintLayout::Flip1 : PaintLayout::Flip0, indices, halfErr);
#endif
}

// Exact error (with clamping) of both halves of a flip, each with its base and table;
// writes the indices.
inline int ExactPair(const Block& b, bool flip, const int base1[3], int table1, const int base2[3], int table2,
                     int* indices) {
    const int* bases[2] = {base1, base2};
    const int tables[2] = {table1, table2};
    return AssignHalves(b, flip, bases, tables, indices, nullptr);
}

// Mean colour of the visible pixels of each half block (HALVES order), 0 for a half with none.
inline void HalfMeans(const Block& b, float means[4][3]) {
#if defined(__AVX2__)
    // Pairs of pixels down a column: pair 2x is rows 0, 1 of column x, pair 2x+1 rows 2, 3.
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask16));
    alignas(32) int pairs[4][8];
    for (int c = 0; c < 3; ++c) {
        const __m256i p = _mm256_and_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c])), w);
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs[c]), _mm256_madd_epi16(p, _mm256_set1_epi16(1)));
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(pairs[3]), _mm256_madd_epi16(w, _mm256_set1_epi16(-1)));
    int sums[4][4];  // [half][channel, then count]
    for (int c = 0; c < 4; ++c) {
        const int* q = pairs[c];
        sums[0][c] = q[0] + q[1] + q[2] + q[3];
        sums[1][c] = q[4] + q[5] + q[6] + q[7];
        sums[2][c] = q[0] + q[2] + q[4] + q[6];
        sums[3][c] = q[1] + q[3] + q[5] + q[7];
    }
    for (int k = 0; k < 4; ++k) {
        const int n = sums[k][3];
        for (int c = 0; c < 3; ++c) means[k][c] = n ? static_cast<float>(sums[k][c]) / n : 0.0f;
    }
#else
    for (int k = 0; k < 4; ++k) {
        int sum[3] = {0, 0, 0}, n = 0;
        for (int j = 0; j < 8; ++j) {
            const int i = HALVES[k][j];
            for (int c = 0; c < 3; ++c) sum[c] += b.w[i] * b.p[c][i];
            n += b.w[i];
        }
        for (int c = 0; c < 3; ++c) means[k][c] = n ? static_cast<float>(sum[c]) / n : 0.0f;
    }
#endif
}

inline int Quantize(float v, int bits) {
    const int maxQ = (1 << bits) - 1;
    return std::clamp(static_cast<int>(v * maxQ / 255.0f + 0.5f), 0, maxQ);
}
inline int Expand(int q, int bits) { return bits == 4 ? Extend4(q) : Extend5(q); }

// Base colours tried around the rounded mean at high effort: the mean itself, one step
// along each channel, and along grey (the direction the modifiers move a colour).
constexpr int NEIGHBOURS[9][3] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0},
                                  {0, 0, 1}, {0, 0, -1}, {1, 1, 1}, {-1, -1, -1}};

// Fits one half at the given precision: the rounded mean only, or (wide) its neighbours too.
// Ignoring clamping, a base's error is n * |base - mean|^2 plus a term that depends only
// on the sum of the base's channels; so of the three one-channel steps up (or down) only
// the one closest to the mean can win, and five fits cover the nine neighbours.
inline HalfFit FitHalf(const Block& b, const int* half, const float mean[3], int bits, bool wide) {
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

// Normal effort's fits of the four halves (HALVES order) at 5 bits from the rounded mean:
// FitHalf's steps, the rounding of all twelve channels side by side.
inline void FitHalvesNarrow(const Block& b, const float means[4][3], HalfFit fits[4]) {
#if defined(__SSE4_1__)
    alignas(16) int q[12], base[12];
    const float* m = &means[0][0];
    for (int g = 0; g < 3; ++g) {
        // Quantize's float steps: v * 31, / 255, + 0.5, truncated, clamped.
        const __m128 v = _mm_loadu_ps(m + g * 4);
        const __m128 scaled = _mm_add_ps(_mm_div_ps(_mm_mul_ps(v, _mm_set1_ps(31.0f)), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
        const __m128i qv = _mm_min_epi32(_mm_max_epi32(_mm_cvttps_epi32(scaled), _mm_setzero_si128()), _mm_set1_epi32(31));
        _mm_store_si128(reinterpret_cast<__m128i*>(q + g * 4), qv);
        _mm_store_si128(reinterpret_cast<__m128i*>(base + g * 4), _mm_or_si128(_mm_slli_epi32(qv, 3), _mm_srli_epi32(qv, 2)));
    }
    for (int k = 0; k < 4; ++k) {
        std::copy(q + k * 3, q + k * 3 + 3, fits[k].q);
        fits[k].err = FastHalfError(b, HALVES[k], base + k * 3, fits[k].table);
    }
#else
    for (int k = 0; k < 4; ++k) fits[k] = FitHalf(b, HALVES[k], means[k], 5, false);
#endif
}

// Refit of a half whose base is fixed (the second colour of a clamped differential pair).
inline HalfFit FitHalfAt(const Block& b, const int* half, const int q[3], int bits) {
    HalfFit fit;
    std::copy(q, q + 3, fit.q);
    int base[3] = {Expand(q[0], bits), Expand(q[1], bits), Expand(q[2], bits)};
    fit.err = FastHalfError(b, half, base, fit.table);
    return fit;
}

// Builds an individual (bits 4) or differential (bits 5) block and its exact error.
inline Candidate BuildSubblocks(const Block& b, bool flip, int bits, const HalfFit& f1, const HalfFit& f2) {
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

inline bool InDiffRange(const HalfFit& f1, const HalfFit& f2) {
    for (int c = 0; c < 3; ++c) {
        int d = f2.q[c] - f1.q[c];
        if (d < -4 || d > 3) return false;
    }
    return true;
}

// A built individual / differential block with the fits behind it, for refining.
struct SubblockFit {
    Candidate Built;
    bool Flip = false;
    int Bits = 5;
    HalfFit F1, F2;
};

// Individual and differential modes for one flip: the differential fit, and the individual
// one when wanted (always at high effort, or when the colours are out of differential reach).
inline int SubblockFits(const Block& b, bool flip, const float means[4][3], Etc2Effort effort, const HalfFit fits[4],
                        SubblockFit out[2]) {
    const int i1 = flip ? 2 : 0, i2 = flip ? 3 : 1;
    const HalfFit& d1 = fits[i1];
    const HalfFit& d2 = fits[i2];
    HalfFit f1 = d1, f2 = d2;
    if (!InDiffRange(d1, d2)) {
        // Pull the second colour into reach of the first, and the other way round.
        HalfFit c2 = d2;
        for (int c = 0; c < 3; ++c) c2.q[c] = std::clamp(d2.q[c], d1.q[c] - 4, d1.q[c] + 3);
        c2 = FitHalfAt(b, HALVES[i2], c2.q, 5);
        HalfFit c1 = d1;
        for (int c = 0; c < 3; ++c) c1.q[c] = std::clamp(d1.q[c], d2.q[c] - 3, d2.q[c] + 4);
        c1 = FitHalfAt(b, HALVES[i1], c1.q, 5);
        const bool second = d1.err + c2.err <= c1.err + d2.err;
        f1 = second ? d1 : c1;
        f2 = second ? c2 : d2;
    }
    out[0] = {BuildSubblocks(b, flip, 5, f1, f2), flip, 5, f1, f2};
    if (effort != Etc2Effort::High && InDiffRange(d1, d2)) return 1;
    const HalfFit s1 = FitHalf(b, HALVES[i1], means[i1], 4, false);
    const HalfFit s2 = FitHalf(b, HALVES[i2], means[i2], 4, false);
    out[1] = {BuildSubblocks(b, flip, 4, s1, s2), flip, 4, s1, s2};
    return 2;
}

// The better of the two modes for one flip (normal effort).
inline Candidate BestSubblocks(const Block& b, bool flip, const float means[4][3], Etc2Effort effort,
                               const HalfFit fits[4]) {
    SubblockFit found[2];
    const int n = SubblockFits(b, flip, means, effort, fits, found);
    return n == 2 && found[1].Built.err < found[0].Built.err ? found[1].Built : found[0].Built;
}
