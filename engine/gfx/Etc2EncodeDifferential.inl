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

// FastHalfError for the two halves of a flip (bases: the first half's three channels, then
// the second's), err and table per half.
#if defined(__AVX2__)
// Per table: the threshold 3(a + c) in 16-bit lanes; (-a, -3a^2) word pairs and a - c
// for tables 0..3 and 4..7 in 32-bit lanes, both register halves alike.
struct HalfPairTables {
    alignas(32) int16_t threshold[8][16];
    alignas(32) int32_t pairs[2][8];
    alignas(32) int32_t gaps[2][8];
    alignas(32) int32_t uniform[8][8];  // every lane j, for AssignHalfPaint
};
constexpr HalfPairTables MakeHalfPairTables() {
    HalfPairTables t{};
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 8; ++j) t.uniform[k][j] = k;
        const int a = MODIFIERS[k][0], c = MODIFIERS[k][1];
        for (int j = 0; j < 16; ++j) t.threshold[k][j] = static_cast<int16_t>(3 * (a + c));
        for (int j = 0; j < 2; ++j) {
            t.pairs[k / 4][(k % 4) + 4 * j] = static_cast<int32_t>((static_cast<uint32_t>(-3 * a * a) << 16) | static_cast<uint16_t>(-a));
            t.gaps[k / 4][(k % 4) + 4 * j] = static_cast<int32_t>(static_cast<uint16_t>(a - c));
        }
    }
    return t;
}
alignas(32) inline constexpr HalfPairTables HALF_PAIR = MakeHalfPairTables();

// Both halves in one pass, the first half's pixels in the low lanes, the second's in the
// high ones. Per table, min(3a^2 - as, 3c^2 - cs) = 3a^2 - as - (c - a) max(s - 3(a + c), 0),
// so a half's error is 3a^2 n - a S - (c - a) P with n, S its count and sum of s and P the
// sum of s above the table's threshold; all of it fits 16-bit lanes but the last products.
// bases: 16-bit words, the first half's channels from word at1 on, the second's from at2.
inline void FastHalfPairWords(const Block& b, bool flip, __m128i bases, int at1, int at2, int err[2], int table[2]) {
    __m256i p[3];
    for (int c = 0; c < 3; ++c) p[c] = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c]));
    __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask16));
    if (flip) {
        // Pixel pairs (rows 0, 1 or 2, 3 of a column) sit in 32-bit lanes, alternating halves.
        const __m256i order = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
        for (int c = 0; c < 3; ++c) p[c] = _mm256_permutevar8x32_epi32(p[c], order);
        w = _mm256_permutevar8x32_epi32(w, order);
    }
    const __m256i packed = _mm256_broadcastsi128_si256(bases);
    __m256i d[3];
    for (int c = 0; c < 3; ++c) {
        const char a = static_cast<char>(2 * (at1 + c)), bw = static_cast<char>(2 * (at2 + c));
        const __m256i pick = _mm256_setr_epi8(a, a + 1, a, a + 1, a, a + 1, a, a + 1, a, a + 1, a, a + 1, a, a + 1, a, a + 1,
                                              bw, bw + 1, bw, bw + 1, bw, bw + 1, bw, bw + 1, bw, bw + 1, bw, bw + 1, bw, bw + 1, bw, bw + 1);
        d[c] = _mm256_and_si256(_mm256_sub_epi16(_mm256_shuffle_epi8(packed, pick), p[c]), w);
    }
    const __m256i s = _mm256_slli_epi16(_mm256_abs_epi16(_mm256_add_epi16(_mm256_add_epi16(d[0], d[1]), d[2])), 1);
    const __m256i sq = _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(d[0], d[0]), _mm256_madd_epi16(d[1], d[1])),
                                        _mm256_madd_epi16(d[2], d[2]));
    // P per table: eight sums of eight words, side by side.
    // Read from memory: the compiler would otherwise rebuild each uniform constant in three
    // instructions where a load folded into the subtraction costs none.
    const HalfPairTables* tab = &HALF_PAIR;
    asm("" : "+r"(tab));
    __m256i v[8];
    for (int t = 0; t < 8; ++t)
        v[t] = _mm256_subs_epu16(s, _mm256_load_si256(reinterpret_cast<const __m256i*>(tab->threshold[t])));
    const __m256i p01 = _mm256_hadd_epi16(v[0], v[1]), p23 = _mm256_hadd_epi16(v[2], v[3]);
    const __m256i p45 = _mm256_hadd_epi16(v[4], v[5]), p67 = _mm256_hadd_epi16(v[6], v[7]);
    const __m256i sums = _mm256_hadd_epi16(_mm256_hadd_epi16(p01, p23), _mm256_hadd_epi16(p45, p67));
    // Per half S, -n and the squared sum D.
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i sn = _mm256_hadd_epi32(_mm256_madd_epi16(s, ones), _mm256_madd_epi16(w, ones));
    const __m256i snd = _mm256_hadd_epi32(sn, _mm256_hadd_epi32(sq, sq));  // S, -n, D, D per lane
    const __m256i snWords = _mm256_shuffle_epi32(_mm256_packs_epi32(snd, snd), 0);
    // (S, -n) times (-a, -3a^2), plus P times a - c.
    auto pairs = [tab](int k) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(tab->pairs[k])); };
    auto gaps = [tab](int k) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(tab->gaps[k])); };
    const __m256i zero = _mm256_setzero_si256();
    const __m256i e0 = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(sums, zero), gaps(0)), _mm256_madd_epi16(snWords, pairs(0)));
    const __m256i e1 = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(sums, zero), gaps(1)), _mm256_madd_epi16(snWords, pairs(1)));
    // error * 8 + table: the least keeps the lowest table on ties, as a strict comparison does.
    __m256i m = _mm256_min_epi32(_mm256_or_si256(_mm256_slli_epi32(e0, 3), _mm256_setr_epi32(0, 1, 2, 3, 0, 1, 2, 3)),
                                 _mm256_or_si256(_mm256_slli_epi32(e1, 3), _mm256_setr_epi32(4, 5, 6, 7, 4, 5, 6, 7)));
    m = _mm256_min_epi32(m, _mm256_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm256_min_epi32(m, _mm256_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m128i mHi = _mm256_extracti128_si256(m, 1), dHi = _mm256_extracti128_si256(snd, 1);
    const int least[2] = {_mm256_cvtsi256_si32(m), _mm_cvtsi128_si32(mHi)};
    const int sumD[2] = {_mm256_extract_epi32(snd, 2), _mm_extract_epi32(dHi, 2)};
    for (int h = 0; h < 2; ++h) {
        table[h] = least[h] & 7;
        err[h] = (least[h] >> 3) + sumD[h];
    }
}

inline void FastHalfPair(const Block& b, bool flip, const int bases[6], int err[2], int table[2]) {
    // Words 0..2 the first base, 4..6 the second.
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bases));
    const __m128i hi = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bases + 2)), _MM_SHUFFLE(3, 3, 2, 1));
    FastHalfPairWords(b, flip, _mm_packus_epi32(lo, hi), 0, 4, err, table);
}
#else
inline void FastHalfPair(const Block& b, bool flip, const int bases[6], int err[2], int table[2]) {
    for (int h = 0; h < 2; ++h) err[h] = FastHalfError(b, HALVES[(flip ? 2 : 0) + h], bases + 3 * h, table[h]);
}
#endif

// AssignNearest for the paint of two halves, half h painted clamp(base h + modifier) with
// its table; halfErr and indices as there (either may be null), indexBits (when given)
// the indices as a block's low 32 bits.
inline int AssignHalfPaint(const Block& b, bool flip, const int* const bases[2], const int tables[2], int* indices,
                           int* halfErr, uint64_t* indexBits) {
#if defined(__AVX512BW__)
    // As the AVX2 form below, all sixteen pixels in one register.
    const __m256i mod = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(MODIFIERS[tables[0]]))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(MODIFIERS[tables[1]])), 1);
    const __m256i base = _mm256_set_m128i(_mm_setr_epi32(bases[1][0], bases[1][1], bases[1][2], 0),
                                          _mm_setr_epi32(bases[0][0], bases[0][1], bases[0][2], 0));
    auto paint = [&](__m256i spread) {
        return _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(spread, mod), _mm256_setzero_si256()), _mm256_set1_epi32(255));
    };
    const __m512i rg = _mm512_castsi256_si512(
        _mm256_or_si256(paint(_mm256_shuffle_epi32(base, 0x00)), _mm256_slli_epi32(paint(_mm256_shuffle_epi32(base, 0x55)), 16)));
    const __m512i bz = _mm512_castsi256_si512(paint(_mm256_shuffle_epi32(base, 0xAA)));
    const __m512i prg = _mm512_load_si512(b.rg), pbz = _mm512_load_si512(b.b0);
    // Flip 1: rows 2 and 3 (lanes 2, 3 of each group of four) take the second half's
    // colours; flip 0: pixels 8..15.
    const __m512i second = flip ? _mm512_setr_epi32(0, 0, 4, 4, 0, 0, 4, 4, 0, 0, 4, 4, 0, 0, 4, 4)
                                : _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4);
    __m512i best = _mm512_setzero_si512();
    for (int k = 0; k < 4; ++k) {
        const __m512i pick = _mm512_add_epi32(second, _mm512_set1_epi32(k));
        const __m512i d1 = _mm512_sub_epi16(prg, _mm512_permutexvar_epi32(pick, rg));
        const __m512i d2 = _mm512_sub_epi16(pbz, _mm512_permutexvar_epi32(pick, bz));
        const __m512i e = _mm512_slli_epi32(_mm512_add_epi32(_mm512_madd_epi16(d1, d1), _mm512_madd_epi16(d2, d2)), 2);
        best = k == 0 ? e : _mm512_min_epi32(best, _mm512_or_si512(e, _mm512_set1_epi32(k)));
    }
    const __m512i counted = _mm512_and_si512(_mm512_srli_epi32(best, 2), _mm512_load_si512(b.wmask));
    if (halfErr) *halfErr = _mm512_reduce_add_epi32(_mm512_maskz_mov_epi32(_mm512_test_epi32_mask(second, second), counted));
    if (indices) _mm512_storeu_si512(indices, _mm512_and_si512(best, _mm512_set1_epi32(3)));
    if (indexBits) {
        const uint32_t lsb = _mm512_test_epi32_mask(best, _mm512_set1_epi32(1));
        const uint32_t msb = _mm512_test_epi32_mask(best, _mm512_set1_epi32(2));
        *indexBits = static_cast<uint64_t>(msb) << 16 | lsb;
    }
    return _mm512_reduce_add_epi32(counted);
#elif defined(__AVX2__)
    // The eight colours in the lanes of one register: the first half's four, then the second's.
    const __m256i mod = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(MODIFIERS[tables[0]]))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(MODIFIERS[tables[1]])), 1);
    const __m256i base = _mm256_set_m128i(_mm_setr_epi32(bases[1][0], bases[1][1], bases[1][2], 0),
                                          _mm_setr_epi32(bases[0][0], bases[0][1], bases[0][2], 0));
    auto paint = [&](__m256i spread) {
        return _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(spread, mod), _mm256_setzero_si256()), _mm256_set1_epi32(255));
    };
    const __m256i rg = _mm256_or_si256(paint(_mm256_shuffle_epi32(base, 0x00)), _mm256_slli_epi32(paint(_mm256_shuffle_epi32(base, 0x55)), 16));
    const __m256i bz = paint(_mm256_shuffle_epi32(base, 0xAA));
    const __m256i prg[2] = {_mm256_load_si256(reinterpret_cast<const __m256i*>(b.rg)),
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(b.rg + 16))};
    const __m256i pbz[2] = {_mm256_load_si256(reinterpret_cast<const __m256i*>(b.b0)),
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(b.b0 + 16))};
    // Per pixel error * 4 + index: the least keeps the lower index on ties, as a strict
    // comparison does. Flip 1: rows 2 and 3 (lanes 2, 3 of each group of four) take the
    // second half's colours. The uniform constants come from memory (see FastHalfPairWords).
    const HalfPairTables* tab = &HALF_PAIR;
    asm("" : "+r"(tab));
    auto uniform = [tab](int j) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(tab->uniform[j])); };
    __m256i best[2];
    for (int k = 0; k < 4; ++k) {
        const __m256i pick[2] = {flip ? _mm256_setr_epi32(k, k, 4 + k, 4 + k, k, k, 4 + k, 4 + k) : uniform(k),
                                 flip ? _mm256_setr_epi32(k, k, 4 + k, 4 + k, k, k, 4 + k, 4 + k) : uniform(4 + k)};
        for (int h = 0; h < 2; ++h) {
            const __m256i d1 = _mm256_sub_epi16(prg[h], _mm256_permutevar8x32_epi32(rg, pick[h]));
            const __m256i d2 = _mm256_sub_epi16(pbz[h], _mm256_permutevar8x32_epi32(bz, pick[h]));
            const __m256i e = _mm256_slli_epi32(_mm256_add_epi32(_mm256_madd_epi16(d1, d1), _mm256_madd_epi16(d2, d2)), 2);
            best[h] = k == 0 ? e : _mm256_min_epi32(best[h], _mm256_or_si256(e, uniform(k)));
        }
    }
    const __m256i rows23 = _mm256_setr_epi32(0, 0, -1, -1, 0, 0, -1, -1);
    __m256i total = _mm256_setzero_si256(), second = _mm256_setzero_si256();
    uint32_t lsb = 0, msb = 0;
    for (int h = 0; h < 2; ++h) {
        const __m256i counted = _mm256_and_si256(_mm256_srli_epi32(best[h], 2),
                                                 _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask + h * 8)));
        total = _mm256_add_epi32(total, counted);
        if (flip) second = _mm256_add_epi32(second, _mm256_and_si256(counted, rows23));
        else if (h == 1) second = counted;
        if (indices) _mm256_storeu_si256(reinterpret_cast<__m256i*>(indices + h * 8), _mm256_and_si256(best[h], _mm256_set1_epi32(3)));
        lsb |= static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_slli_epi32(best[h], 31)))) << (8 * h);
        msb |= static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_slli_epi32(best[h], 30)))) << (8 * h);
    }
    if (indexBits) *indexBits = static_cast<uint64_t>(msb) << 16 | lsb;
    if (halfErr) *halfErr = HorizontalSum(second);
    return HorizontalSum(total);
#else
    int paint[2][4][3];
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c) paint[h][k][c] = Clamp255(bases[h][c] + MODIFIERS[tables[h]][k]);
    int local[16];
    int* idx = indices || indexBits ? (indices ? indices : local) : nullptr;
    const int err = AssignNearest(b, paint, flip ? PaintLayout::Flip1 : PaintLayout::Flip0, idx, halfErr);
    if (indexBits) {
        *indexBits = 0;
        PutIndices(*indexBits, idx);
    }
    return err;
#endif
}

inline int AssignHalves(const Block& b, bool flip, const int* const bases[2], const int tables[2], int* indices,
                        int* halfErr) {
    return AssignHalfPaint(b, flip, bases, tables, indices, halfErr, nullptr);
}

// Mean colour of the visible pixels of each half block (HALVES order), 0 for a half with none.
inline void HalfMeans(const Block& b, float means[4][3]) {
#if defined(__AVX2__)
    // Pairs of pixels down a column: pair 2x is rows 0, 1 of column x, pair 2x+1 rows 2, 3.
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask16));
    __m256i pairs[4];
    for (int c = 0; c < 3; ++c)
        pairs[c] = _mm256_madd_epi16(_mm256_and_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c])), w),
                                     _mm256_set1_epi16(1));
    pairs[3] = _mm256_madd_epi16(w, _mm256_set1_epi16(-1));
    // Sums of four pairs per lane: (r, g, b, n) of halves 0 | 1, then of halves 2 | 3 from
    // the even and the odd pairs.
    auto sums = [](const __m256i* v) {
        return _mm256_hadd_epi32(_mm256_hadd_epi32(v[0], v[1]), _mm256_hadd_epi32(v[2], v[3]));
    };
    __m256i split[4];
    for (int c = 0; c < 4; ++c) split[c] = _mm256_permutevar8x32_epi32(pairs[c], _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    __m256 mean[2];
    const __m256i all[2] = {sums(pairs), sums(split)};
    for (int k = 0; k < 2; ++k) {
        const __m256i n = _mm256_shuffle_epi32(all[k], 0xFF);
        const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(all[k]), _mm256_cvtepi32_ps(n));
        mean[k] = _mm256_andnot_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(n, _mm256_setzero_si256())), q);
    }
    // To the [half][channel] layout: r0 g0 b0 r1 g1 b1 r2 g2, then b2 r3 g3 b3.
    const __m256 first = _mm256_blend_ps(_mm256_permutevar8x32_ps(mean[0], _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0)),
                                         _mm256_permutevar8x32_ps(mean[1], _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1)), 0xC0);
    _mm256_storeu_ps(&means[0][0], first);
    _mm_storeu_ps(&means[2][2], _mm256_castps256_ps128(_mm256_permutevar8x32_ps(mean[1], _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 0))));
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

// Rounds a mean to 4 or 5 bits. v * (maxQ / 255) rounds exactly as v * maxQ / 255 does
// (a multiply instead of a division in the chain) for every mean this encoder rounds: sums
// of -300 n .. 600 n over n = 1..16 pixels, checked one by one at 4 and 5 bits.
inline int Quantize(float v, int bits) {
    const int maxQ = (1 << bits) - 1;
    return std::clamp(static_cast<int>(v * (static_cast<float>(maxQ) / 255.0f) + 0.5f), 0, maxQ);
}
inline int Expand(int q, int bits) { return bits == 4 ? Extend4(q) : Extend5(q); }
#if defined(__SSE4_1__)
// Quantize's float steps for four values side by side (v * (maxQ / 255), + 0.5, truncated, clamped).
inline __m128i QuantizeLanes(__m128 v, int bits) {
    const int maxQ = (1 << bits) - 1;
    const __m128 scaled = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(static_cast<float>(maxQ) / 255.0f)), _mm_set1_ps(0.5f));
    return _mm_min_epi32(_mm_max_epi32(_mm_cvttps_epi32(scaled), _mm_setzero_si128()), _mm_set1_epi32(maxQ));
}
#endif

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
    const float* m = &means[0][0];
    __m128i qv[3], base[3];
    for (int g = 0; g < 3; ++g) {
        qv[g] = QuantizeLanes(_mm_loadu_ps(m + g * 4), 5);
        base[g] = _mm_or_si128(_mm_slli_epi32(qv[g], 3), _mm_srli_epi32(qv[g], 2));
    }
    int err[4], table[4];
#if defined(__AVX2__)
    // Half k's base from word 3k of the twelve: flip 0 from the first eight, flip 1 from the last.
    FastHalfPairWords(b, false, _mm_packus_epi32(base[0], base[1]), 0, 3, err, table);
    FastHalfPairWords(b, true, _mm_packus_epi32(base[1], base[2]), 2, 5, err + 2, table + 2);
#else
    alignas(16) int bases[12];
    for (int g = 0; g < 3; ++g) _mm_store_si128(reinterpret_cast<__m128i*>(bases + g * 4), base[g]);
    FastHalfPair(b, false, bases, err, table);
    FastHalfPair(b, true, bases + 6, err + 2, table + 2);
#endif
    // Each fit's q and table as one store: half k's channels are lanes 3k..3k+2 of the twelve.
    static_assert(offsetof(HalfFit, table) == 3 * sizeof(int) && offsetof(HalfFit, err) == 4 * sizeof(int));
    const __m128i own[4] = {qv[0], _mm_alignr_epi8(qv[1], qv[0], 12), _mm_alignr_epi8(qv[2], qv[1], 8), _mm_srli_si128(qv[2], 4)};
    for (int k = 0; k < 4; ++k) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(fits[k].q), _mm_insert_epi32(own[k], table[k], 3));
        fits[k].err = err[k];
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

// FitHalfAt for both halves of a flip, quantised bases q1 and q2.
inline void FitPairAt(const Block& b, bool flip, const int q1[3], const int q2[3], int bits, HalfFit out[2]) {
    int err[2], table[2];
#if defined(__AVX2__)
    const __m128i q = _mm_packus_epi32(_mm_setr_epi32(q1[0], q1[1], q1[2], q2[0]), _mm_setr_epi32(q2[1], q2[2], 0, 0));
    const __m128i bases = bits == 4 ? _mm_or_si128(_mm_slli_epi16(q, 4), q) : _mm_or_si128(_mm_slli_epi16(q, 3), _mm_srli_epi16(q, 2));
    FastHalfPairWords(b, flip, bases, 0, 3, err, table);
#else
    int bases[6];
    for (int c = 0; c < 3; ++c) {
        bases[c] = Expand(q1[c], bits);
        bases[3 + c] = Expand(q2[c], bits);
    }
    FastHalfPair(b, flip, bases, err, table);
#endif
    for (int c = 0; c < 3; ++c) {
        out[0].q[c] = q1[c];
        out[1].q[c] = q2[c];
    }
    for (int h = 0; h < 2; ++h) {
        out[h].err = err[h];
        out[h].table = table[h];
    }
}

// Builds an individual (bits 4) or differential (bits 5) block and its exact error.
inline Candidate BuildSubblocks(const Block& b, bool flip, int bits, const HalfFit& f1, const HalfFit& f2) {
    int base1[3], base2[3];
    for (int c = 0; c < 3; ++c) { base1[c] = Expand(f1.q[c], bits); base2[c] = Expand(f2.q[c], bits); }
    const int* bases[2] = {base1, base2};
    const int tables[2] = {f1.table, f2.table};
    Candidate out;
    uint64_t indexBits = 0;
    out.err = AssignHalfPaint(b, flip, bases, tables, nullptr, nullptr, &indexBits);
    // The upper word: a byte per channel, then the tables and the mode bits.
    uint32_t upper = 0;
    for (int c = 0; c < 3; ++c) {
        const auto q1 = static_cast<uint32_t>(f1.q[c]), q2 = static_cast<uint32_t>(f2.q[c]);
        upper |= (bits == 4 ? q1 << 4 | q2 : q1 << 3 | ((q2 - q1) & 7)) << (24 - 8 * c);
    }
    upper |= static_cast<uint32_t>(f1.table) << 5 | static_cast<uint32_t>(f2.table) << 2 |
             static_cast<uint32_t>(bits == 5) << 1 | static_cast<uint32_t>(flip);
    out.bits = static_cast<uint64_t>(upper) << 32 | indexBits;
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

// The differential pair for one flip: the halves' fits, or when out of reach the better of
// pulling the second colour into reach of the first and the other way round.
// Returns whether the halves' own fits were in reach.
inline bool DifferentialPair(const Block& b, bool flip, const HalfFit fits[4], HalfFit& f1, HalfFit& f2) {
    const HalfFit& d1 = fits[flip ? 2 : 0];
    const HalfFit& d2 = fits[flip ? 3 : 1];
    if (InDiffRange(d1, d2)) {
        f1 = d1;
        f2 = d2;
        return true;
    }
    int q1[3], q2[3];
    for (int c = 0; c < 3; ++c) {
        q2[c] = std::clamp(d2.q[c], d1.q[c] - 4, d1.q[c] + 3);
        q1[c] = std::clamp(d1.q[c], d2.q[c] - 3, d2.q[c] + 4);
    }
    HalfFit clamped[2];
    FitPairAt(b, flip, q1, q2, 5, clamped);
    const bool second = d1.err + clamped[1].err <= clamped[0].err + d2.err;
    f1 = second ? d1 : clamped[0];
    f2 = second ? clamped[1] : d2;
    return false;
}

// FitHalf's narrow fit at 4 bits for both halves of a flip.
inline void IndividualPair(const Block& b, bool flip, const float means[4][3], HalfFit out[2]) {
#if defined(__AVX2__)
    // The two halves' six channels are adjacent: lanes 0..3 and 2..5 of them, rounded as
    // Quantize does, then the second group's lanes moved to 1..3.
    const float* m = &means[flip ? 2 : 0][0];
    const __m128i lo = QuantizeLanes(_mm_loadu_ps(m), 4);
    const __m128i hi = _mm_shuffle_epi32(QuantizeLanes(_mm_loadu_ps(m + 2), 4), _MM_SHUFFLE(3, 3, 2, 1));
    alignas(16) int q[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(q), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(q + 4), hi);
    const __m128i words = _mm_packus_epi32(lo, hi);
    int err[2], table[2];
    FastHalfPairWords(b, flip, _mm_or_si128(_mm_slli_epi16(words, 4), words), 0, 4, err, table);
    for (int h = 0; h < 2; ++h) {
        std::copy(q + 4 * h, q + 4 * h + 3, out[h].q);
        out[h].err = err[h];
        out[h].table = table[h];
    }
#else
    const int i1 = flip ? 2 : 0, i2 = flip ? 3 : 1;
    int q1[3], q2[3];
    for (int c = 0; c < 3; ++c) {
        q1[c] = Quantize(means[i1][c], 4);
        q2[c] = Quantize(means[i2][c], 4);
    }
    FitPairAt(b, flip, q1, q2, 4, out);
#endif
}

// Individual and differential modes for one flip: the differential fit, and the individual
// one when wanted (always at high effort, or when the colours are out of differential reach).
inline int SubblockFits(const Block& b, bool flip, const float means[4][3], Etc2Effort effort, const HalfFit fits[4],
                        SubblockFit out[2]) {
    HalfFit f1, f2;
    const bool inReach = DifferentialPair(b, flip, fits, f1, f2);
    out[0] = {BuildSubblocks(b, flip, 5, f1, f2), flip, 5, f1, f2};
    if (effort != Etc2Effort::High && inReach) return 1;
    HalfFit s[2];
    IndividualPair(b, flip, means, s);
    out[1] = {BuildSubblocks(b, flip, 4, s[0], s[1]), flip, 4, s[0], s[1]};
    return 2;
}

// The better of the two modes for one flip (normal effort): SubblockFits' builds without
// keeping their fits.
inline Candidate BestSubblocks(const Block& b, bool flip, const float means[4][3], Etc2Effort effort,
                               const HalfFit fits[4]) {
    HalfFit f1, f2;
    const bool inReach = DifferentialPair(b, flip, fits, f1, f2);
    const Candidate diff = BuildSubblocks(b, flip, 5, f1, f2);
    if (effort != Etc2Effort::High && inReach) return diff;
    HalfFit s[2];
    IndividualPair(b, flip, means, s);
    const Candidate individual = BuildSubblocks(b, flip, 4, s[0], s[1]);
    return individual.err < diff.err ? individual : diff;
}
