// Part of the ETC2 block encoder, included once per instruction set: the planar mode
// (three corner colours, the block painted by their plane).

#if defined(__AVX2__)
// The squared differences of PlanarChannelError below, in pairs of pixels.
inline __m256i PlanarChannelSquares(const Block& b, int c, int eo, int eh, int ev) {
    // Pixel i = x*4 + y: all sixteen in one register.
    const __m256i ys = _mm256_setr_epi16(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    const __m256i xs = _mm256_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m256i pix = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c]));
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask16));
    const __m256i dh = _mm256_set1_epi16(static_cast<int16_t>(eh - eo));
    const __m256i dv = _mm256_set1_epi16(static_cast<int16_t>(ev - eo));
    __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(ys, dv), _mm256_mullo_epi16(xs, dh)),
                                 _mm256_set1_epi16(static_cast<int16_t>(4 * eo + 2)));
    v = _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(v, 2), _mm256_setzero_si256()), _mm256_set1_epi16(255));
    const __m256i d = _mm256_and_si256(_mm256_sub_epi16(v, pix), w);
    return _mm256_madd_epi16(d, d);
}
#endif

// Squared error of one channel painted from corners O, H, V (already extended to 8 bits):
// value(x, y) = clamp((4O + x(H - O) + y(V - O) + 2) >> 2).
inline int PlanarChannelError(const Block& b, int c, int eo, int eh, int ev) {
#if defined(__AVX2__)
    return HorizontalSum(PlanarChannelSquares(b, c, eo, eh, ev));
#elif defined(__SSE4_1__)
    // Pixel i = x*4 + y: lanes 0..7 are x 0 and 1, lanes 8..15 x 2 and 3.
    const __m128i ys = _mm_set_epi16(3, 2, 1, 0, 3, 2, 1, 0);
    const __m128i xs0 = _mm_set_epi16(1, 1, 1, 1, 0, 0, 0, 0), xs1 = _mm_set_epi16(3, 3, 3, 3, 2, 2, 2, 2);
    const __m128i pix0 = _mm_load_si128(reinterpret_cast<const __m128i*>(b.plane[c]));
    const __m128i pix1 = _mm_load_si128(reinterpret_cast<const __m128i*>(b.plane[c] + 8));
    const __m128i w0 = _mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask16));
    const __m128i w1 = _mm_load_si128(reinterpret_cast<const __m128i*>(b.wmask16 + 8));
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
#else
    int err = 0;
    for (int i = 0; i < 16; ++i) {
        const int x = i >> 2, y = i & 3;
        const int v = Clamp255((4 * eo + x * (eh - eo) + y * (ev - eo) + 2) >> 2);
        const int d = v - b.p[c][i];
        if (b.w[i]) err += d * d;
    }
    return err;
#endif
}
// Least-squares plane value = a + bx*x + by*y over the visible pixels (x, y in 0..3): the
// normal equations' matrix depends on which pixels show, not on the channel, so it is built
// once per block. Every sum is a whole number, exact in a double in any order.
struct PlaneSystem {
    double m[3][3];
    double det;
};

inline double Det3(const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

inline PlaneSystem PlaneMatrix(const Block& b) {
    int s1 = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < 16; ++i) {
        const int w = b.w[i], x = i >> 2, y = i & 3;
        s1 += w; sx += w * x; sy += w * y; sxx += w * x * x; syy += w * y * y; sxy += w * x * y;
    }
    PlaneSystem s = {{{double(s1), double(sx), double(sy)}, {double(sx), double(sxx), double(sxy)}, {double(sy), double(sxy), double(syy)}}, 0};
    s.det = Det3(s.m);
    return s;
}

inline void PlaneFit(const Block& b, const PlaneSystem& s, int c, double coef[3]) {
    int sv = 0, sxv = 0, syv = 0;
    for (int i = 0; i < 16; ++i) {
        const int val = b.w[i] * b.p[c][i];
        sv += val; sxv += (i >> 2) * val; syv += (i & 3) * val;
    }
    // Cramer's rule; a degenerate set of pixels (a line, one pixel) gets a flat plane.
    const double r[3] = {double(sv), double(sxv), double(syv)};
    const double s1 = s.m[0][0];
    coef[0] = s1 > 0 ? r[0] / s1 : 0;
    coef[1] = coef[2] = 0;
    if (std::fabs(s.det) > 1e-6) {
        for (int k = 0; k < 3; ++k) {
            double t[3][3];
            std::memcpy(t, s.m, sizeof t);
            for (int row = 0; row < 3; ++row) t[row][k] = r[row];
            coef[k] = Det3(t) / s.det;
        }
    }
}

inline uint64_t PlanarBits(const int o[3], const int h[3], const int v[3]) {
    const uint64_t bits = static_cast<uint64_t>(o[0]) << 57 | static_cast<uint64_t>(o[1] >> 6) << 56 |
                          static_cast<uint64_t>(o[1] & 63) << 49 | static_cast<uint64_t>(o[2] >> 5) << 48 |
                          static_cast<uint64_t>((o[2] >> 3) & 3) << 43 | static_cast<uint64_t>(o[2] & 7) << 39 |
                          static_cast<uint64_t>(h[0] >> 1) << 34 | 1ull << 33 | static_cast<uint64_t>(h[0] & 1) << 32 |
                          static_cast<uint64_t>(h[1]) << 25 | static_cast<uint64_t>(h[2]) << 19 |
                          static_cast<uint64_t>(v[0]) << 13 | static_cast<uint64_t>(v[1]) << 6 | static_cast<uint64_t>(v[2]);
    return SetPlanar(bits);
}

#if defined(__AVX2__)
// The full-block planar fit of BestPlanar below straight from the picture's rows, the three
// channels side by side in the pixels' own RGBA order; none of Block is needed. The corners
// are exact: corner value = N / 80 with N an integer sum (the plane through the grid's
// centre), and rounding N / 80 to q bits, floor(N * maxQ / (80 * 255) + 1/2), is
// floor((2 maxQ N + 20401) / 40800) (the 1 keeps the float quotient off whole numbers),
// the same corners as the float steps give. Returns false (and leaves out) where a pixel
// is hidden: that block needs the general fit.
inline bool BestPlanarRows(const uint8_t* pixels, size_t stride, bool alphaAware, Candidate& out) {
    // Row y as 16-bit lanes: x0 RGBA, x1 RGBA | x2 RGBA, x3 RGBA.
    __m256i row[4];
    for (int y = 0; y < 4; ++y)
        row[y] = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + y * stride)));
    if (alphaAware) {
        const __m256i least = _mm256_min_epu16(_mm256_min_epu16(row[0], row[1]), _mm256_min_epu16(row[2], row[3]));
        const auto zero = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(least, _mm256_setzero_si256())));
        if (zero & 0xC0C0C0C0u) return false;
    }
    // Column sums (sum, sx) and the rows weighted -3, -1, 1, 3 (sy), per x and channel.
    const __m256i cols = _mm256_add_epi16(_mm256_add_epi16(row[0], row[1]), _mm256_add_epi16(row[2], row[3]));
    const __m256i wx = _mm256_setr_epi16(-3, -3, -3, -3, -1, -1, -1, -1, 1, 1, 1, 1, 3, 3, 3, 3);
    const __m256i colsX = _mm256_mullo_epi16(cols, wx);
    const __m256i d30 = _mm256_sub_epi16(row[3], row[0]);
    const __m256i rowsY = _mm256_add_epi16(_mm256_add_epi16(d30, _mm256_add_epi16(d30, d30)), _mm256_sub_epi16(row[2], row[1]));
    auto fold = [](__m256i v) { return _mm_add_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)); };
    const __m128i c = fold(cols), cx = fold(colsX), ry = fold(rowsY);
    const __m256i sumSx = _mm256_cvtepi16_epi32(_mm_add_epi16(_mm_unpacklo_epi64(c, cx), _mm_unpackhi_epi64(c, cx)));
    const __m128i sum = _mm256_castsi256_si128(sumSx), sx = _mm256_extracti128_si256(sumSx, 1);
    const __m128i sy = _mm_cvtepi16_epi32(_mm_add_epi16(ry, _mm_srli_si128(ry, 8)));
    // 80 x the corners O, H (x = 3 side) and V (y = 3 side).
    const __m128i n0 = _mm_sub_epi32(_mm_add_epi32(_mm_slli_epi32(sum, 2), sum),
                                     _mm_mullo_epi32(_mm_add_epi32(sx, sy), _mm_set1_epi32(3)));
    const __m256i nOH = _mm256_set_m128i(_mm_add_epi32(n0, _mm_slli_epi32(sx, 3)), n0);
    const __m128i nV = _mm_add_epi32(n0, _mm_slli_epi32(sy, 3));
    // Per lane R, G, B, A (A gets 0 everywhere).
    const __m256i twiceMax = _mm256_setr_epi32(126, 254, 126, 0, 126, 254, 126, 0);
    const __m256i up = _mm256_setr_epi32(2, 1, 2, 0, 2, 1, 2, 0), down = _mm256_setr_epi32(4, 6, 4, 0, 4, 6, 4, 0);
    auto quantise = [&](__m256i n) {
        n = _mm256_min_epi32(_mm256_max_epi32(n, _mm256_setzero_si256()), _mm256_set1_epi32(80 * 255));
        const __m256i num = _mm256_add_epi32(_mm256_mullo_epi32(n, twiceMax), _mm256_set1_epi32(20401));
        return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(num), _mm256_set1_ps(1.0f / 40800.0f)));
    };
    const __m256i qOH = quantise(nOH), qV = quantise(_mm256_castsi128_si256(nV));
    auto extend = [&](__m256i q) { return _mm256_or_si256(_mm256_sllv_epi32(q, up), _mm256_srlv_epi32(q, down)); };
    const __m256i eOH = extend(qOH);
    const __m128i eo = _mm256_castsi256_si128(eOH), eh = _mm256_extracti128_si256(eOH, 1);
    const __m128i ev = _mm256_castsi256_si128(extend(qV));
    // value(x, y) = clamp((4O + 2 + x(H - O) + y(V - O)) >> 2) in the rows' lane order.
    const __m128i startSlopeX = _mm_packs_epi32(_mm_add_epi32(_mm_slli_epi32(eo, 2), _mm_set1_epi32(2)), _mm_sub_epi32(eh, eo));
    const __m256i wide = _mm256_castsi128_si256(startSlopeX);
    const __m256i start = _mm256_permute4x64_epi64(wide, 0x00), slopeX = _mm256_permute4x64_epi64(wide, 0x55);
    const __m256i slopeY = _mm256_broadcastq_epi64(_mm_packs_epi32(_mm_sub_epi32(ev, eo), _mm_setzero_si128()));
    const __m256i xs = _mm256_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m256i rgb = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i value = _mm256_add_epi16(start, _mm256_mullo_epi16(xs, slopeX));
#if defined(__AVX512BW__)
    // Two rows a register: rows 0 and 1, then 2 and 3 (two slopes further down).
    const __m512i value01 = _mm512_inserti64x4(_mm512_castsi256_si512(value), _mm256_add_epi16(value, slopeY), 1);
    const __m512i slope2 = _mm512_broadcast_i64x4(_mm256_add_epi16(slopeY, slopeY));
    const __m512i rows[2] = {_mm512_inserti64x4(_mm512_castsi256_si512(row[0]), row[1], 1),
                             _mm512_inserti64x4(_mm512_castsi256_si512(row[2]), row[3], 1)};
    const __m512i rgb2 = _mm512_broadcast_i64x4(rgb);
    __m512i squares2 = _mm512_setzero_si512();
    for (int pair = 0; pair < 2; ++pair) {
        const __m512i at = pair ? _mm512_add_epi16(value01, slope2) : value01;
        const __m512i v = _mm512_min_epi16(_mm512_max_epi16(_mm512_srai_epi16(at, 2), _mm512_setzero_si512()), _mm512_set1_epi16(255));
        const __m512i d = _mm512_and_si512(_mm512_sub_epi16(v, rows[pair]), rgb2);
        squares2 = _mm512_add_epi32(squares2, _mm512_madd_epi16(d, d));
    }
    const __m256i squares = _mm256_add_epi32(_mm512_castsi512_si256(squares2), _mm512_extracti64x4_epi64(squares2, 1));
#else
    __m256i squares = _mm256_setzero_si256();
    __m256i at = value;
    for (int y = 0; y < 4; ++y) {
        if (y) at = _mm256_add_epi16(at, slopeY);
        const __m256i v = _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(at, 2), _mm256_setzero_si256()), _mm256_set1_epi16(255));
        const __m256i d = _mm256_and_si256(_mm256_sub_epi16(v, row[y]), rgb);
        squares = _mm256_add_epi32(squares, _mm256_madd_epi16(d, d));
    }
#endif
    // PlanarBits in registers: the nine corners side by side in 57 bits (v B lowest, o R
    // highest), then spread over the block's fields by one deposit.
    const __m256i fieldsO = _mm256_sllv_epi64(_mm256_cvtepu32_epi64(_mm256_castsi256_si128(qOH)), _mm256_setr_epi64x(51, 44, 38, 0));
    const __m256i fieldsH = _mm256_sllv_epi64(_mm256_cvtepu32_epi64(_mm256_extracti128_si256(qOH, 1)), _mm256_setr_epi64x(32, 25, 19, 0));
    const __m256i fieldsV = _mm256_sllv_epi64(_mm256_cvtepu32_epi64(_mm256_castsi256_si128(qV)), _mm256_setr_epi64x(13, 6, 0, 0));
    const __m256i fields = _mm256_or_si256(_mm256_or_si256(fieldsO, fieldsH), fieldsV);
    __m128i packed = _mm_or_si128(_mm256_castsi256_si128(fields), _mm256_extracti128_si256(fields, 1));
    packed = _mm_or_si128(packed, _mm_unpackhi_epi64(packed, packed));
    // Field bits of the planar layout: all but 33 (set below), 42, 45..47 and 55.
    constexpr uint64_t PLANAR_FIELDS = 0x7F7F1BFDFFFFFFFFull;
    const uint64_t bits = _pdep_u64(static_cast<uint64_t>(_mm_cvtsi128_si64(packed)), PLANAR_FIELDS) | 1ull << 33;
    out.err = HorizontalSum(squares);
    out.bits = SetPlanar(bits);
    return true;
}
#endif

// Planar: a least-squares plane per channel through the block, its corners quantised (high
// effort then moves the corners: DescendPlanar).
inline Candidate BestPlanar(const Block& b) {
    int o[3], h[3], v[3];
    const int precision[3] = {6, 7, 6};
    int err = 0;
    PlaneSystem system{};
    if (b.count != 16) system = PlaneMatrix(b);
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
            PlaneFit(b, system, c, coef);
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
        auto channelError = [&](int oq, int hq, int vq) {
            return PlanarChannelError(b, c, ext(oq), ext(hq), ext(vq));
        };
        err += channelError(o[c], h[c], v[c]);
    }
    Candidate out;
    out.bits = PlanarBits(o, h, v);
    out.err = err;
    return out;
}

