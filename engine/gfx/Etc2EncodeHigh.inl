// Part of the ETC2 block encoder, included once per instruction set: high effort, the
// search for the best block of all modes.

// Blocks whose best error is below this (sum of squares over 16 pixels) skip T and H.
constexpr int TH_THRESHOLD_HIGH = 16 * 3 * 1;
// A planar fit within about a level RMS per channel is kept without trying the rest.
constexpr int PLANAR_GOOD_ENOUGH_HIGH = 16 * 3;
// This many of the individual / differential fits are refined.
constexpr int HIGH_REFINED = 2;

// High effort: the estimate behind a half's table ignores clamping at 0 and 255; choose
// each half's table again by the exact error (the halves do not depend on each other).
inline Candidate ExactTables(const Block& b, bool flip, int bits, HalfFit f1, HalfFit f2, Candidate best) {
    int base[2][3];
    for (int c = 0; c < 3; ++c) { base[0][c] = Expand(f1.q[c], bits); base[1][c] = Expand(f2.q[c], bits); }
    int err[2] = {INT_MAX, INT_MAX}, table[2] = {f1.table, f2.table};
    const int* bases[2] = {base[0], base[1]};
    for (int t = 0; t < 8; ++t) {
        const int tables[2] = {t, t};
        int second = 0;
        const int total = AssignHalves(b, flip, bases, tables, nullptr, &second);
        if (total - second < err[0]) { err[0] = total - second; table[0] = t; }
        if (second < err[1]) { err[1] = second; table[1] = t; }
    }
    if (err[0] + err[1] >= best.err) return best;
    f1.table = table[0];
    f2.table = table[1];
    return BuildSubblocks(b, flip, bits, f1, f2);
}

// High effort: with the pixels' modifiers known, the base that fits a half best is the mean
// of pixel - modifier; move each base there (tables re-chosen) while that lowers the error.
inline Candidate RefineSubblocks(const Block& b, bool flip, int bits, HalfFit f1, HalfFit f2, Candidate best) {
    const int i1 = flip ? 2 : 0, i2 = flip ? 3 : 1;
    best = ExactTables(b, flip, bits, f1, f2, best);
    f1.table = static_cast<int>((best.bits >> 37) & 7);
    f2.table = static_cast<int>((best.bits >> 34) & 7);
    for (int round = 0; round < 2; ++round) {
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
        const Candidate c = ExactTables(b, flip, bits, next[0], next[1], BuildSubblocks(b, flip, bits, next[0], next[1]));
        if (c.err >= best.err) break;
        best = c;
        f1 = next[0];
        f2 = next[1];
        f1.table = static_cast<int>((best.bits >> 37) & 7);
        f2.table = static_cast<int>((best.bits >> 34) & 7);
    }
    return best;
}

// The best block of all modes for a loaded block with visible pixels.
inline uint64_t EncodeBlockHigh(const Block& b) {
    // Planar first: smooth blocks stop here. The corner search waits until the end, for
    // blocks where planar has a chance.
    const Candidate planar = BestPlanar(b, Etc2Effort::Normal);
    Candidate best = planar;
    if (best.err > PLANAR_GOOD_ENOUGH_HIGH) {
        float means[4][3];
        HalfMeans(b, means);
        HalfFit fits[4];
        for (int k = 0; k < 4; ++k) fits[k] = FitHalf(b, HALVES[k], means[k], 5, true);
        // Both flips, both modes; the two best fits are refined.
        SubblockFit found[4];
        int n = SubblockFits(b, false, means, Etc2Effort::High, fits, found);
        n += SubblockFits(b, true, means, Etc2Effort::High, fits, found + n);
        std::stable_sort(found, found + n, [](const SubblockFit& x, const SubblockFit& y) { return x.Built.err < y.Built.err; });
        for (int k = 0; k < std::min(n, HIGH_REFINED); ++k) {
            const SubblockFit& f = found[k];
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
            Candidate h = BestH(b, c1, c2, distances, count, best.err, centres, &refine);
            if (h.err < best.err) best = h;
            for (int round = 0; round < 2 && refine && best.err > 0; ++round) {
                const float r1[3] = {centres[0][0], centres[0][1], centres[0][2]};
                const float r2[3] = {centres[1][0], centres[1][1], centres[1][2]};
                refine = false;
                Candidate again = BestH(b, r1, r2, distances, count, best.err, centres, &refine);
                if (again.err >= best.err) break;
                best = again;
            }
            refine = false;
            Candidate t = BestT(b, c1, c2, spread, true, best.err, centres, &refine);
            if (t.err < best.err) best = t;
            for (int round = 0; round < 2 && refine && best.err > 0; ++round) {
                const float r1[3] = {centres[0][0], centres[0][1], centres[0][2]};
                const float r2[3] = {centres[1][0], centres[1][1], centres[1][2]};
                refine = false;
                Candidate again = BestT(b, r1, r2, spread, true, best.err, centres, &refine);
                if (again.err >= best.err) break;
                best = again;
            }
        }
    }
    if (best.err > 0 && planar.err < 2 * best.err) {
        Candidate refined = BestPlanar(b, Etc2Effort::High);
        if (refined.err < best.err) best = refined;
    }
    return best.bits;
}
