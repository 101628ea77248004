// Part of the ETC2 block encoder, included once per instruction set: high effort, the
// search for the best block of all modes.

// Blocks whose best error is below this (sum of squares over 16 pixels, about 1.7 levels
// RMS per channel) skip T and H: they win almost none of those.
constexpr int TH_THRESHOLD_HIGH = 16 * 3 * 3;
// A planar fit within about a level RMS per channel is kept without trying the rest.
constexpr int PLANAR_GOOD_ENOUGH_HIGH = 16 * 3;
// The best individual / differential fit is refined, and the second when its error is
// within this factor (in sixteenths) of the best's.
constexpr int SECOND_REFINED_WITHIN = 20;
// A half block whose rounded mean leaves more error than this (about 26 levels RMS per
// channel) tries the neighbouring bases as well.
constexpr int WIDE_HALF_ERROR = 8 * 3 * 26 * 26;
// Of the four individual / differential fits (two modes, two flips) this many, the best
// by the estimate, are built exactly.
constexpr int SUBBLOCKS_BUILT = 3;
// Rounds of moving the half blocks' bases, and of moving T / H colours.
constexpr int SUBBLOCK_ROUNDS = 2;
constexpr int TH_ROUNDS = 2;

// The estimate behind a half's table ignores clamping at 0 and 255; choose each half's
// table again by the exact error (the halves do not depend on each other). Clamping only
// ever helps the larger modifiers, so the estimate's table and the next one up are tried.
inline Candidate ExactTables(const Block& b, bool flip, int bits, HalfFit f1, HalfFit f2, Candidate best) {
    int base[2][3];
    for (int c = 0; c < 3; ++c) { base[0][c] = Expand(f1.q[c], bits); base[1][c] = Expand(f2.q[c], bits); }
    int err[2] = {INT_MAX, INT_MAX}, table[2] = {f1.table, f2.table};
    const int* bases[2] = {base[0], base[1]};
    for (int up = 0; up < 2; ++up) {
        const int tables[2] = {std::min(f1.table + up, 7), std::min(f2.table + up, 7)};
        int second = 0;
        const int total = AssignHalves(b, flip, bases, tables, nullptr, &second);
        if (total - second < err[0]) { err[0] = total - second; table[0] = tables[0]; }
        if (second < err[1]) { err[1] = second; table[1] = tables[1]; }
    }
    if (err[0] + err[1] >= best.err) return best;
    f1.table = table[0];
    f2.table = table[1];
    return BuildSubblocks(b, flip, bits, f1, f2);
}

// With the pixels' modifiers known, the base that fits a half best is the mean of
// pixel - modifier; move each base there while that lowers the error (tables by the
// estimate on the way, by the exact error at the end).
inline Candidate RefineSubblocks(const Block& b, bool flip, int bits, HalfFit f1, HalfFit f2, Candidate best) {
    const int i1 = flip ? 2 : 0, i2 = flip ? 3 : 1;
    best = ExactTables(b, flip, bits, f1, f2, best);
    f1.table = static_cast<int>((best.bits >> 37) & 7);
    f2.table = static_cast<int>((best.bits >> 34) & 7);
    bool movedAny = false;
    for (int round = 0; round < SUBBLOCK_ROUNDS; ++round) {
        const int table1 = static_cast<int>((best.bits >> 37) & 7), table2 = static_cast<int>((best.bits >> 34) & 7);
        HalfFit next[2] = {f1, f2};
        bool moved = false;
        for (int h = 0; h < 2; ++h) {
            const int* half = HALVES[h ? i2 : i1];
            const int table = h ? table2 : table1;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int j = 0; j < 8; ++j) {
                const int i = half[j];
                if (!b.w[i]) continue;
                const int idx = static_cast<int>(((best.bits >> (i + 16)) & 1) << 1 | ((best.bits >> i) & 1));
                for (int c = 0; c < 3; ++c) sum[c] += b.p[c][i] - MODIFIERS[table][idx];
                ++n;
            }
            if (!n) continue;
            int q[3];
            for (int c = 0; c < 3; ++c) q[c] = Quantize(static_cast<float>(sum[c]) / n, bits);
            moved |= !std::equal(q, q + 3, next[h].q);
            std::copy(q, q + 3, next[h].q);
        }
        if (!moved) break;
        if (bits == 5 && !InDiffRange(next[0], next[1]))
            for (int c = 0; c < 3; ++c) next[1].q[c] = std::clamp(next[1].q[c], next[0].q[c] - 4, next[0].q[c] + 3);
        next[0] = FitHalfAt(b, HALVES[i1], next[0].q, bits);
        next[1] = FitHalfAt(b, HALVES[i2], next[1].q, bits);
        const Candidate c = BuildSubblocks(b, flip, bits, next[0], next[1]);
        if (c.err >= best.err) break;
        best = c;
        f1 = next[0];
        f2 = next[1];
        f1.table = static_cast<int>((best.bits >> 37) & 7);
        f2.table = static_cast<int>((best.bits >> 34) & 7);
        movedAny = true;
    }
    if (movedAny) best = ExactTables(b, flip, bits, f1, f2, best);
    return best;
}

// Distance indices next to a winner's, for the searches from refined centres.
inline int NearDistances(int di, int* out) {
    int n = 0;
    for (int i = std::max(0, di - 1); i <= std::min(7, di + 1); ++i) out[n++] = i;
    return n;
}

// The distance index of an H block: two bits stored, the lowest implied by the colours' order.
inline int HDistance(uint64_t v) {
    const int a = static_cast<int>((v >> 59) & 15) << 8 | static_cast<int>(((v >> 56) & 7) << 1 | ((v >> 52) & 1)) << 4 |
                  static_cast<int>(((v >> 51) & 1) << 3 | ((v >> 47) & 7));
    const int c = static_cast<int>((v >> 43) & 15) << 8 | static_cast<int>((v >> 39) & 15) << 4 | static_cast<int>((v >> 35) & 15);
    return static_cast<int>((v >> 34) & 1) << 2 | static_cast<int>((v >> 32) & 1) << 1 | (a >= c);
}

// T at the given distances: cl1 the lone colour, cl2 the centre of the other three
// (BestT for one order of the two).
inline Candidate SearchT(const Block& b, const float cl1[3], const float cl2[3], const int* distances, int count, int limit,
                         float (*refined)[3], bool* hasRefined) {
    Candidate best;
    best.err = limit;
    int indices[16];
    int q1[3], q2[3];
    Quantize4(cl1, q1);
    Quantize4(cl2, q2);
    const int e1[3] = {Extend4(q1[0]), Extend4(q1[1]), Extend4(q1[2])};
    const int e2[3] = {Extend4(q2[0]), Extend4(q2[1]), Extend4(q2[2])};
    const PaintSet set = {{{e1[0], e2[0], e2[0], e2[0]}, {e1[1], e2[1], e2[1], e2[1]}, {e1[2], e2[2], e2[2], e2[2]}}, {0, 1, 0, -1}};
    for (int n = 0; n < count; ++n) {
        const int di = distances[n];
        const int d = DISTANCES[di];
        const int err = AssignPaintSet(b, set, d, indices, best.err);
        if (err >= best.err) continue;
        uint64_t v = static_cast<uint64_t>(q1[0] >> 2) << 59 | static_cast<uint64_t>(q1[0] & 3) << 56 |
                     static_cast<uint64_t>(q1[1]) << 52 | static_cast<uint64_t>(q1[2]) << 48 |
                     static_cast<uint64_t>(q2[0]) << 44 | static_cast<uint64_t>(q2[1]) << 40 |
                     static_cast<uint64_t>(q2[2]) << 36 | static_cast<uint64_t>(di >> 1) << 34 | 1ull << 33 |
                     static_cast<uint64_t>(di & 1) << 32;
        PutIndices(v, indices);
        best.bits = SetT(v);
        best.err = err;
        const int group[4] = {0, 1, 1, 1}, offset[4] = {0, d, 0, -d};
        *hasRefined = CentresOf(b, indices, group, offset, refined);
    }
    return best;
}

// The colours (4 bits a channel) and distance index of a T block (lone colour first) or an
// H block.
inline int TDistance(uint64_t v) { return static_cast<int>((v >> 33) & 6) | static_cast<int>((v >> 32) & 1); }
inline void TColours(uint64_t v, int q[2][3], int& di) {
    q[0][0] = static_cast<int>(((v >> 59) & 3) << 2 | ((v >> 56) & 3));
    q[0][1] = static_cast<int>((v >> 52) & 15);
    q[0][2] = static_cast<int>((v >> 48) & 15);
    for (int c = 0; c < 3; ++c) q[1][c] = static_cast<int>((v >> (44 - 4 * c)) & 15);
    di = TDistance(v);
}
inline void HColours(uint64_t v, int q[2][3], int& di) {
    q[0][0] = static_cast<int>((v >> 59) & 15);
    q[0][1] = static_cast<int>(((v >> 56) & 7) << 1 | ((v >> 52) & 1));
    q[0][2] = static_cast<int>(((v >> 51) & 1) << 3 | ((v >> 47) & 7));
    for (int c = 0; c < 3; ++c) q[1][c] = static_cast<int>((v >> (43 - 4 * c)) & 15);
    di = HDistance(v);
}

// A T or H winner's colours (a channel, or a colour along grey) and distance moved a step
// while that lowers the error: rounding the centres on their own is not the best joint choice.
inline Candidate DescendTH(const Block& b, bool isT, Candidate best) {
    int lastMove = 0;  // try number (round * 9 + move) of the last move
    for (int round = 0; round < TH_ROUNDS; ++round) {
        bool improved = false;
        // Moves 0..5: one channel; 6, 7: a colour along grey; 8: the distance.
        for (int k = 0; k < 9; ++k) {
            const int at = round * 9 + k;
            if (round > 0 && lastMove < at - 9) continue;  // the same state as its last try
            for (int step : {-1, 1}) {
                int q[2][3], di;
                if (isT) TColours(best.bits, q, di);
                else HColours(best.bits, q, di);
                if (k < 6) {
                    int& ch = q[k / 3][k % 3];
                    if (ch + step < 0 || ch + step > 15) continue;
                    ch += step;
                } else if (k < 8) {
                    int* col = q[k - 6];
                    if (std::min({col[0], col[1], col[2]}) + step < 0 || std::max({col[0], col[1], col[2]}) + step > 15) continue;
                    for (int c = 0; c < 3; ++c) col[c] += step;
                } else {
                    if (di + step < 0 || di + step > 7) continue;
                    di += step;
                }
                // Extended colours round back to themselves.
                float c1[3], c2[3];
                for (int c = 0; c < 3; ++c) {
                    c1[c] = static_cast<float>(Extend4(q[0][c]));
                    c2[c] = static_cast<float>(Extend4(q[1][c]));
                }
                float centres[2][3];
                bool refine = false;
                const Candidate c = isT ? SearchT(b, c1, c2, &di, 1, best.err, centres, &refine) : BestH(b, c1, c2, &di, 1, best.err);
                if (c.err < best.err) {
                    best = c;
                    improved = true;
                    lastMove = at;
                    break;  // the other step leads back
                }
            }
        }
        if (!improved) break;
    }
    return best;
}

// The individual and differential fits of both flips (SubblockFits' fits, not built yet),
// and their order by the estimated error.
inline void SubblockCandidates(const Block& b, const float means[4][3], const HalfFit fits[4], SubblockFit out[4], int order[4]) {
    int est[4];
    for (int flip = 0; flip < 2; ++flip) {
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
        SubblockFit& diff = out[2 * flip];
        diff.Flip = flip;
        diff.Bits = 5;
        diff.F1 = f1;
        diff.F2 = f2;
        est[2 * flip] = f1.err + f2.err;
        SubblockFit& single = out[2 * flip + 1];
        single.Flip = flip;
        single.Bits = 4;
        single.F1 = FitHalf(b, HALVES[i1], means[i1], 4, false);
        single.F2 = FitHalf(b, HALVES[i2], means[i2], 4, false);
        est[2 * flip + 1] = single.F1.err + single.F2.err;
    }
    for (int k = 0; k < 4; ++k) order[k] = k;
    for (int k = 1; k < 4; ++k)
        for (int j = k; j > 0 && est[order[j]] < est[order[j - 1]]; --j) std::swap(order[j], order[j - 1]);
}

// The corners of a planar block (6, 7, 6 bits a channel).
inline void PlanarCorners(uint64_t v, int o[3], int h[3], int w[3]) {
    o[0] = static_cast<int>((v >> 57) & 63);
    o[1] = static_cast<int>(((v >> 56) & 1) << 6 | ((v >> 49) & 63));
    o[2] = static_cast<int>(((v >> 48) & 1) << 5 | ((v >> 43) & 3) << 3 | ((v >> 39) & 7));
    h[0] = static_cast<int>(((v >> 34) & 31) << 1 | ((v >> 32) & 1));
    h[1] = static_cast<int>((v >> 25) & 127);
    h[2] = static_cast<int>((v >> 19) & 63);
    w[0] = static_cast<int>((v >> 13) & 63);
    w[1] = static_cast<int>((v >> 6) & 127);
    w[2] = static_cast<int>(v & 63);
}

// Rounding each planar corner on its own is not the best joint choice: step each corner
// by one while that helps (coordinate descent per channel, a few rounds). A corner is
// not tried again while nothing moved since its last try.
inline Candidate DescendPlanar(const Block& b, const Candidate& planar) {
    int o[3], h[3], v[3];
    PlanarCorners(planar.bits, o, h, v);
    int err = 0;
    for (int c = 0; c < 3; ++c) {
        const int bits = c == 1 ? 7 : 6, maxQ = (1 << bits) - 1;
        auto ext = [bits](int q) { return bits == 7 ? Extend7(q) : Extend6(q); };
        int* corner[3] = {&o[c], &h[c], &v[c]};
        int best = PlanarChannelError(b, c, ext(o[c]), ext(h[c]), ext(v[c]));
        int lastMove = -4;  // try number (round * 3 + corner) of the last move
        for (int round = 0; round < 3; ++round) {
            bool improved = false;
            for (int k = 0; k < 3; ++k) {
                const int at = round * 3 + k;
                if (round > 0 && lastMove < at - 3) continue;  // the same state as its last try
                for (int step : {-1, 1}) {
                    const int old = *corner[k], moved = old + step;
                    if (moved < 0 || moved > maxQ) continue;
                    *corner[k] = moved;
                    const int e = PlanarChannelError(b, c, ext(o[c]), ext(h[c]), ext(v[c]));
                    if (e < best) {
                        best = e;
                        improved = true;
                        lastMove = at;
                        break;  // the other step leads back
                    }
                    *corner[k] = old;
                }
            }
            if (!improved) break;
        }
        err += best;
    }
    Candidate out;
    out.bits = PlanarBits(o, h, v);
    out.err = err;
    return out;
}

// The best block of all modes for a loaded block with visible pixels.
inline uint64_t EncodeBlockHigh(const Block& b) {
    // Planar first: smooth blocks stop here. The corner search waits until the end, for
    // blocks where planar has a chance.
    const Candidate planar = BestPlanar(b);
    Candidate best = planar;
    if (best.err > PLANAR_GOOD_ENOUGH_HIGH) {
        float means[4][3];
        HalfMeans(b, means);
        HalfFit fits[4];
        // The rounded means: the refinement below moves the bases that matter. Halves the
        // mean fits badly (edges, two colours) try the neighbouring bases too.
        FitHalvesNarrow(b, means, fits);
        for (int k = 0; k < 4; ++k)
            if (fits[k].err > WIDE_HALF_ERROR) fits[k] = FitHalf(b, HALVES[k], means[k], 5, true);
        // Both flips, both modes: the fits the estimate prefers are built, the best of
        // those refined.
        SubblockFit found[4];
        int order[4];
        SubblockCandidates(b, means, fits, found, order);
        const int built = SUBBLOCKS_BUILT;
        for (int k = 0; k < built; ++k) {
            SubblockFit& f = found[order[k]];
            f.Built = BuildSubblocks(b, f.Flip, f.Bits, f.F1, f.F2);
        }
        // Insertion by exact error (a stable order: ties keep the estimate's).
        for (int k = 1; k < built; ++k)
            for (int j = k; j > 0 && found[order[j]].Built.err < found[order[j - 1]].Built.err; --j) std::swap(order[j], order[j - 1]);
        for (int k = 0; k < std::min(built, 2); ++k) {
            const SubblockFit& f = found[order[k]];
            if (k > 0 && f.Built.err * 16 > found[order[0]].Built.err * SECOND_REFINED_WITHIN) break;
            Candidate a = f.Built.err > 0 ? RefineSubblocks(b, f.Flip, f.Bits, f.F1, f.F2, f.Built) : f.Built;
            if (a.err < best.err) best = a;
        }
    }
    if (best.err > TH_THRESHOLD_HIGH) {
        float c1[3], c2[3], spread[2];
        if (TwoClusters(b, c1, c2, spread)) {
            int distances[8];
            const int count = DistanceCandidates((spread[0] + spread[1]) / 2, true, distances);
            // Each winner's assignment gives better centres: search again from those.
            float centres[2][3];
            bool refine = false;
            int mode = 0;  // 1: H, 2: T
            Candidate h = BestH(b, c1, c2, distances, count, best.err, centres, &refine);
            if (h.err < best.err) { best = h; mode = 1; }
            for (int round = 0; round < 2 && refine && best.err > 0; ++round) {
                const float r1[3] = {centres[0][0], centres[0][1], centres[0][2]};
                const float r2[3] = {centres[1][0], centres[1][1], centres[1][2]};
                refine = false;
                // From the refined centres only the distances next to the winner's.
                int near[3];
                const int nn = NearDistances(HDistance(best.bits), near);
                Candidate again = BestH(b, r1, r2, near, nn, best.err, centres, &refine);
                if (again.err >= best.err) break;
                best = again;
                mode = 1;
            }
            refine = false;
            // Either centre as the lone colour, every distance.
            for (int lone = 0; lone < 2; ++lone) {
                const Candidate t = SearchT(b, lone ? c2 : c1, lone ? c1 : c2, distances, count, best.err, centres, &refine);
                if (t.err < best.err) { best = t; mode = 2; }
            }
            for (int round = 0; round < 2 && refine && best.err > 0; ++round) {
                const float r1[3] = {centres[0][0], centres[0][1], centres[0][2]};
                const float r2[3] = {centres[1][0], centres[1][1], centres[1][2]};
                refine = false;
                // The refined centres keep their roles (lone colour first).
                int near[3];
                const int nn = NearDistances(TDistance(best.bits), near);
                const Candidate again = SearchT(b, r1, r2, near, nn, best.err, centres, &refine);
                if (again.err >= best.err) break;
                best = again;
                mode = 2;
            }
            if (mode && best.err > 0) best = DescendTH(b, mode == 2, best);
        }
    }
    if (best.err > 0 && planar.err < 2 * best.err) {
        const Candidate refined = DescendPlanar(b, planar);
        if (refined.err < best.err) best = refined;
    }
    return best.bits;
}
