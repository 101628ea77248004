// Part of the ETC2 block encoder, included once per instruction set (see Etc2EncoderSse41.cpp):
// the block as the modes read it and the nearest-colour search they share.
//
// Each kernel has a plain form and, where the set has them, SSE4.1 / AVX2 forms that
// make the same choices (ties keep the lower index, as a strict comparison does), so
// every set writes the same bytes.

// Pixel i of a block is ETC's column order: i = x*4 + y.
// The same pixels are also kept as 16-bit lanes for the SIMD loops: rg holds (r, g) pairs
// and b0 holds (b, 0) pairs, so one multiply-add gives a pixel's squared distance.
struct Block {
    alignas(64) int p[3][16];
    int w[16];  // 1 counts, 0 is transparent (ignored)
    int count = 0;
    alignas(32) int16_t plane[3][16];
    alignas(64) int16_t rg[32];
    alignas(64) int16_t b0[32];
    alignas(64) int32_t wmask[16];  // -1 counts, 0 is ignored
    alignas(32) int16_t wmask16[16];
};

struct Candidate {
    uint64_t bits = 0;
    int err = INT_MAX;
};

#if defined(__SSE4_1__)
inline int HorizontalSum(__m128i v) {
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(v);
}
#endif
#if defined(__AVX2__)
inline int HorizontalSum(__m256i v) {
    return HorizontalSum(_mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}
#endif

// Reads 16 RGBA pixels, row-major (pixels[y*stride + x*4 + c]). alphaAware: alpha 0 does not count.
inline void LoadBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Block& b) {
    int count = 0;
#if defined(__SSE4_1__)
    // Transposing the 4x4 grid of 32-bit pixels gives ETC's column order: register x holds
    // pixels 4x..4x+3, one group of the SIMD loops.
    __m128i col[4];
    for (int y = 0; y < 4; ++y) col[y] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + y * stride));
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
    // Stores as wide as the loads that read them back, so the loads take the data straight
    // from the stores instead of waiting for them to land.
    __m128i rg[4], b0[4], ch[3][4], wm[4];
    for (int g = 0; g < 4; ++g) {
        rg[g] = _mm_shuffle_epi8(col[g], toRG);
        b0[g] = _mm_shuffle_epi8(col[g], toB0);
        for (int c = 0; c < 3; ++c) {
            ch[c][g] = _mm_shuffle_epi8(col[g], _mm_add_epi8(toB0, _mm_set1_epi32(c - 2)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(b.p[c] + g * 4), ch[c][g]);
        }
        wm[g] = alphaAware ? _mm_cmpgt_epi32(_mm_shuffle_epi8(col[g], toA), _mm_setzero_si128()) : _mm_set1_epi32(-1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b.w + g * 4), _mm_sub_epi32(_mm_setzero_si128(), wm[g]));
        count += __builtin_popcount(_mm_movemask_ps(_mm_castsi128_ps(wm[g])));
    }
#if defined(__AVX2__)
    for (int h = 0; h < 2; ++h) {
        const int g = 2 * h;
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.rg + h * 16), _mm256_set_m128i(rg[g + 1], rg[g]));
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.b0 + h * 16), _mm256_set_m128i(b0[g + 1], b0[g]));
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.wmask + h * 8), _mm256_set_m128i(wm[g + 1], wm[g]));
    }
    for (int c = 0; c < 3; ++c)
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.plane[c]),
                           _mm256_set_m128i(_mm_packs_epi32(ch[c][2], ch[c][3]), _mm_packs_epi32(ch[c][0], ch[c][1])));
    _mm256_store_si256(reinterpret_cast<__m256i*>(b.wmask16),
                       _mm256_set_m128i(_mm_packs_epi32(wm[2], wm[3]), _mm_packs_epi32(wm[0], wm[1])));
#else
    for (int g = 0; g < 4; ++g) {
        _mm_store_si128(reinterpret_cast<__m128i*>(b.rg + g * 8), rg[g]);
        _mm_store_si128(reinterpret_cast<__m128i*>(b.b0 + g * 8), b0[g]);
        _mm_store_si128(reinterpret_cast<__m128i*>(b.wmask + g * 4), wm[g]);
    }
    for (int c = 0; c < 3; ++c)
        for (int half = 0; half < 2; ++half)
            _mm_store_si128(reinterpret_cast<__m128i*>(b.plane[c] + half * 8),
                            _mm_packs_epi32(ch[c][2 * half], ch[c][2 * half + 1]));
    for (int half = 0; half < 2; ++half)
        _mm_store_si128(reinterpret_cast<__m128i*>(b.wmask16 + half * 8), _mm_packs_epi32(wm[2 * half], wm[2 * half + 1]));
#endif
#else
    for (int i = 0; i < 16; ++i) {
        const uint8_t* px = pixels + (i & 3) * stride + (i >> 2) * 4;
        for (int c = 0; c < 3; ++c) {
            b.p[c][i] = px[c];
            b.plane[c][i] = px[c];
        }
        b.rg[2 * i] = px[0];
        b.rg[2 * i + 1] = px[1];
        b.b0[2 * i] = px[2];
        b.b0[2 * i + 1] = 0;
        b.w[i] = !alphaAware || px[3] > 0;
        b.wmask[i] = -b.w[i];
        b.wmask16[i] = static_cast<int16_t>(-b.w[i]);
        count += b.w[i];
    }
#endif
    b.count = count;
}

// Four paint colours per half block. Layout: which half each pixel takes its paint from.
enum class PaintLayout {
    One,    // both halves paint[0] (T, H)
    Flip0,  // pixels 0..7 (x 0, 1) paint[0], the rest paint[1]
    Flip1,  // block rows 0, 1 paint[0], rows 2, 3 paint[1]
};

// Per pixel, the nearest of its half's four paint colours by squared RGB distance; returns
// the error over the counted pixels and, when given, the indices and the second half's
// share of the error (halfErr; the first half's is the rest).
inline int AssignNearest(const Block& b, const int paint[2][4][3], PaintLayout layout, int* indices,
                         int* halfErr = nullptr) {
#if defined(__AVX2__)
    // Two groups of four pixels per register: lanes 0..3 group g, lanes 4..7 group g+1.
    __m256i rg[2][4], bl[2][4];
    for (int k = 0; k < 4; ++k) {
        const __m128i rg0 = _mm_set1_epi32((paint[0][k][1] << 16) | paint[0][k][0]), b0 = _mm_set1_epi32(paint[0][k][2]);
        __m128i rg1 = rg0, b1 = b0;
        if (layout != PaintLayout::One) {
            rg1 = _mm_set1_epi32((paint[1][k][1] << 16) | paint[1][k][0]);
            b1 = _mm_set1_epi32(paint[1][k][2]);
        }
        if (layout == PaintLayout::Flip1) {
            // Rows 0 and 1 are the first two lanes of each group.
            const __m128i rowMask = _mm_set_epi32(-1, -1, 0, 0);
            const __m128i mrg = _mm_blendv_epi8(rg0, rg1, rowMask), mb = _mm_blendv_epi8(b0, b1, rowMask);
            rg[0][k] = rg[1][k] = _mm256_set_m128i(mrg, mrg);
            bl[0][k] = bl[1][k] = _mm256_set_m128i(mb, mb);
        } else {
            rg[0][k] = _mm256_set_m128i(rg0, rg0);
            bl[0][k] = _mm256_set_m128i(b0, b0);
            rg[1][k] = _mm256_set_m128i(rg1, rg1);
            bl[1][k] = _mm256_set_m128i(b1, b1);
        }
    }
    __m256i total = _mm256_setzero_si256(), second = _mm256_setzero_si256();
    const __m256i rows23 = _mm256_setr_epi32(0, 0, -1, -1, 0, 0, -1, -1);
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
        const __m256i wm = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask + h * 8));
        const __m256i counted = _mm256_and_si256(best, wm);
        total = _mm256_add_epi32(total, counted);
        if (halfErr) {
            if (layout == PaintLayout::Flip1) second = _mm256_add_epi32(second, _mm256_and_si256(counted, rows23));
            else if (h == 1) second = _mm256_add_epi32(second, counted);
        }
        if (indices) _mm256_storeu_si256(reinterpret_cast<__m256i*>(indices + h * 8), idx);
    }
    if (halfErr) *halfErr = HorizontalSum(second);
    return HorizontalSum(total);
#elif defined(__SSE4_1__)
    __m128i rg[2][4], bl[2][4];
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 4; ++k) {
            const int* c = paint[layout == PaintLayout::One ? 0 : h][k];
            rg[h][k] = _mm_set1_epi32((c[1] << 16) | c[0]);
            bl[h][k] = _mm_set1_epi32(c[2]);
        }
    const __m128i rowMask = _mm_set_epi32(-1, -1, 0, 0);
    __m128i total = _mm_setzero_si128(), second = _mm_setzero_si128();
    for (int g = 0; g < 4; ++g) {
        const __m128i prg = _mm_load_si128(reinterpret_cast<const __m128i*>(b.rg + g * 8));
        const __m128i pbz = _mm_load_si128(reinterpret_cast<const __m128i*>(b.b0 + g * 8));
        __m128i best = _mm_set1_epi32(INT_MAX), idx = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            __m128i crg, cb;
            if (layout == PaintLayout::Flip1) {
                crg = _mm_blendv_epi8(rg[0][k], rg[1][k], rowMask);
                cb = _mm_blendv_epi8(bl[0][k], bl[1][k], rowMask);
            } else {
                crg = rg[g >> 1][k];
                cb = bl[g >> 1][k];
            }
            const __m128i d1 = _mm_sub_epi16(prg, crg), d2 = _mm_sub_epi16(pbz, cb);
            const __m128i e = _mm_add_epi32(_mm_madd_epi16(d1, d1), _mm_madd_epi16(d2, d2));
            const __m128i lt = _mm_cmplt_epi32(e, best);
            best = _mm_min_epi32(best, e);
            idx = _mm_blendv_epi8(idx, _mm_set1_epi32(k), lt);
        }
        const __m128i wm = _mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask + g * 4));
        const __m128i counted = _mm_and_si128(best, wm);
        total = _mm_add_epi32(total, counted);
        if (halfErr) {
            if (layout == PaintLayout::Flip1) second = _mm_add_epi32(second, _mm_and_si128(counted, rowMask));
            else if (g >= 2) second = _mm_add_epi32(second, counted);
        }
        if (indices) _mm_storeu_si128(reinterpret_cast<__m128i*>(indices + g * 4), idx);
    }
    if (halfErr) *halfErr = HorizontalSum(second);
    return HorizontalSum(total);
#else
    int total = 0, second = 0;
    for (int i = 0; i < 16; ++i) {
        const int h = layout == PaintLayout::One ? 0 : layout == PaintLayout::Flip0 ? (i >= 8) : ((i & 3) >= 2);
        int best = INT_MAX, bestK = 0;
        for (int k = 0; k < 4; ++k) {
            const int* c = paint[h][k];
            const int dr = b.p[0][i] - c[0], dg = b.p[1][i] - c[1], db = b.p[2][i] - c[2];
            const int e = dr * dr + dg * dg + db * db;
            if (e < best) { best = e; bestK = k; }
        }
        if (b.w[i]) {
            total += best;
            if (h) second += best;
        }
        if (indices) indices[i] = bestK;
    }
    if (halfErr) *halfErr = second;
    return total;
#endif
}

inline void PutIndices(uint64_t& bits, const int* indices) {
#if defined(__SSE4_1__)
    // The sixteen indices as bytes; shifting 16-bit lanes left by 7 (6) brings each byte's
    // bit 0 (1) to its top, where movemask reads it.
    auto load = [indices](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + at)); };
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(load(0), load(4)), _mm_packs_epi32(load(8), load(12)));
    const auto lsb = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 7)));
    const auto msb = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 6)));
    bits |= static_cast<uint64_t>(msb) << 16 | lsb;
#else
    for (int i = 0; i < 16; ++i) {
        bits |= static_cast<uint64_t>(indices[i] >> 1) << (i + 16);
        bits |= static_cast<uint64_t>(indices[i] & 1) << i;
    }
#endif
}
