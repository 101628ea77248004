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
// Least-squares plane value = a + bx*x + by*y over the visible pixels (x, y in 0..3).
inline void PlaneFit(const Block& b, int c, double coef[3]) {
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
// The full-block planar fit of BestPlanar below with the three channels side by side: the
// same double and float steps in the same order, so the same corners.
inline Candidate BestPlanarFull(const Block& b) {
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i wx = _mm256_setr_epi16(-3, -3, -3, -3, -1, -1, -1, -1, 1, 1, 1, 1, 3, 3, 3, 3);
    const __m256i wy = _mm256_setr_epi16(-3, -1, 1, 3, -3, -1, 1, 3, -3, -1, 1, 3, -3, -1, 1, 3);
    __m128i sums[4];  // per channel: sum, sx, sy, sy
    for (int c = 0; c < 3; ++c) {
        const __m256i p = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c]));
        const __m256i a = _mm256_madd_epi16(p, ones), x = _mm256_madd_epi16(p, wx), y = _mm256_madd_epi16(p, wy);
        const __m256i t = _mm256_hadd_epi32(_mm256_hadd_epi32(a, x), _mm256_hadd_epi32(y, y));
        sums[c] = _mm_add_epi32(_mm256_castsi256_si128(t), _mm256_extracti128_si256(t, 1));
    }
    sums[3] = _mm_setzero_si128();
    // Transpose to sum / sx / sy across the channels (lane 3 unused).
    const __m128i t0 = _mm_unpacklo_epi32(sums[0], sums[1]), t1 = _mm_unpacklo_epi32(sums[2], sums[3]);
    const __m128i t2 = _mm_unpackhi_epi32(sums[0], sums[1]), t3 = _mm_unpackhi_epi32(sums[2], sums[3]);
    const __m256d sum = _mm256_cvtepi32_pd(_mm_unpacklo_epi64(t0, t1));
    const __m256d sx = _mm256_cvtepi32_pd(_mm_unpackhi_epi64(t0, t1));
    const __m256d sy = _mm256_cvtepi32_pd(_mm_unpacklo_epi64(t2, t3));
    const __m256d gx = _mm256_div_pd(sx, _mm256_set1_pd(40.0)), gy = _mm256_div_pd(sy, _mm256_set1_pd(40.0));
    const __m256d c0 = _mm256_sub_pd(_mm256_sub_pd(_mm256_div_pd(sum, _mm256_set1_pd(16.0)), _mm256_mul_pd(_mm256_set1_pd(1.5), gx)),
                                     _mm256_mul_pd(_mm256_set1_pd(1.5), gy));
    const __m256d ch = _mm256_add_pd(c0, _mm256_mul_pd(_mm256_set1_pd(4.0), gx));
    const __m256d cv = _mm256_add_pd(c0, _mm256_mul_pd(_mm256_set1_pd(4.0), gy));
    const __m128 scale = _mm_setr_ps(63 / 255.0f, 127 / 255.0f, 63 / 255.0f, 0.0f);
    const __m128i maxQ = _mm_setr_epi32(63, 127, 63, 0);
    auto q = [&](__m256d value) {
        const __m128 f = _mm_floor_ps(_mm_add_ps(_mm_mul_ps(_mm256_cvtpd_ps(value), scale), _mm_set1_ps(0.5f)));
        return _mm_min_epi32(_mm_max_epi32(_mm_cvttps_epi32(f), _mm_setzero_si128()), maxQ);
    };
    const __m128i qo = q(c0), qh = q(ch), qv = q(cv);
    alignas(16) int o[4], h[4], v[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(o), qo);
    _mm_store_si128(reinterpret_cast<__m128i*>(h), qh);
    _mm_store_si128(reinterpret_cast<__m128i*>(v), qv);
    // Corners extended to 8 bits (6, 7, 6 bits per channel), then per channel the terms of
    // value(x, y): 4O + 2 and the slopes H - O, V - O.
    const __m128i up = _mm_setr_epi32(2, 1, 2, 0), down = _mm_setr_epi32(4, 6, 4, 0);
    auto extend = [&](__m128i c) { return _mm_or_si128(_mm_sllv_epi32(c, up), _mm_srlv_epi32(c, down)); };
    const __m128i eo = extend(qo), eh = extend(qh), ev = extend(qv);
    // 16-bit lanes: 4O + 2 in lanes 0, 2, 4, slope x in 1, 3, 5; slope y in the other register.
    const __m128i terms0 = _mm_or_si128(_mm_add_epi32(_mm_slli_epi32(eo, 2), _mm_set1_epi32(2)), _mm_slli_epi32(_mm_sub_epi32(eh, eo), 16));
    const __m128i slopeY = _mm_sub_epi32(ev, eo);
    const __m256i ys = _mm256_setr_epi16(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    const __m256i xs = _mm256_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.wmask16));
    __m256i squares = _mm256_setzero_si256();
    auto channel = [&](int c, __m256i start, __m256i dh, __m256i dv) {
        const __m256i pix = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.plane[c]));
        __m256i val = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(ys, dv), _mm256_mullo_epi16(xs, dh)), start);
        val = _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(val, 2), _mm256_setzero_si256()), _mm256_set1_epi16(255));
        const __m256i d = _mm256_and_si256(_mm256_sub_epi16(val, pix), w);
        squares = _mm256_add_epi32(squares, _mm256_madd_epi16(d, d));
    };
    channel(0, _mm256_broadcastw_epi16(terms0), _mm256_broadcastw_epi16(_mm_srli_si128(terms0, 2)), _mm256_broadcastw_epi16(slopeY));
    channel(1, _mm256_broadcastw_epi16(_mm_srli_si128(terms0, 4)), _mm256_broadcastw_epi16(_mm_srli_si128(terms0, 6)),
            _mm256_broadcastw_epi16(_mm_srli_si128(slopeY, 4)));
    channel(2, _mm256_broadcastw_epi16(_mm_srli_si128(terms0, 8)), _mm256_broadcastw_epi16(_mm_srli_si128(terms0, 10)),
            _mm256_broadcastw_epi16(_mm_srli_si128(slopeY, 8)));
    Candidate out;
    out.err = HorizontalSum(squares);
    out.bits = PlanarBits(o, h, v);
    return out;
}
#endif

// Planar: a least-squares plane per channel through the block, its corners quantised.
inline Candidate BestPlanar(const Block& b, Etc2Effort effort) {
#if defined(__AVX2__)
    if (b.count == 16 && effort == Etc2Effort::Normal) return BestPlanarFull(b);
#endif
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
        auto channelError = [&](int oq, int hq, int vq) {
            return PlanarChannelError(b, c, ext(oq), ext(hq), ext(vq));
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
    Candidate out;
    out.bits = PlanarBits(o, h, v);
    out.err = err;
    return out;
}

