// Part of the ETC2 block encoder, included once per instruction set: which modes a block
// tries, in what order.

// Blocks whose best error is below this (sum of squares over 16 pixels) skip T and H
// at normal effort: about 2.5 levels RMS per channel.
constexpr int TH_THRESHOLD = 16 * 3 * 6;
constexpr int TH_THRESHOLD_HIGH = 16 * 3 * 1;
// A planar fit this close (about 1 level RMS per channel) is kept without trying the rest.
constexpr int PLANAR_GOOD_ENOUGH = 16 * 3 * 4;
// At high effort only a fit within about a level RMS per channel.
constexpr int PLANAR_GOOD_ENOUGH_HIGH = 16 * 3;
// High effort refines this many of its individual / differential fits.
constexpr int HIGH_REFINED = 2;

// The search past the full-block planar fit (rows: that fit, when BestPlanarRows made it).
// Out of line, so that the blocks which stop at the fit take a small frame.
__attribute__((noinline)) inline void EncodeBlockSearch(const uint8_t* pixels, size_t stride, bool alphaAware,
                                                        Etc2Effort effort, uint8_t* out, const Candidate* rows) {
    Block b;
    Candidate planar;
#if defined(__AVX2__)
    // The block is loaded only for blocks that go further (high effort's last planar
    // search reads it too).
    bool loaded = effort == Etc2Effort::High;
    if (loaded) LoadBlock(pixels, stride, alphaAware, b);
    if (rows) {
        planar = *rows;
    } else {
        if (!loaded) LoadBlock(pixels, stride, alphaAware, b);
        loaded = true;
        if (b.count == 0) {
            // Nothing shows: any colour will do; a differential block of black.
            WriteBigEndian64(out, 1ull << 33);
            return;
        }
        planar = BestPlanar(b, Etc2Effort::Normal);
    }
#else
    (void)rows;
    bool loaded = true;
    LoadBlock(pixels, stride, alphaAware, b);
    if (b.count == 0) {
        WriteBigEndian64(out, 1ull << 33);
        return;
    }
    // Planar first: smooth blocks (most of a photo) stop here. The corner search of high
    // effort waits until the end, for blocks where planar has a chance.
    planar = BestPlanar(b, Etc2Effort::Normal);
#endif
    Candidate best = planar;
    float means[4][3];
    if (best.err > (effort == Etc2Effort::High ? PLANAR_GOOD_ENOUGH_HIGH : PLANAR_GOOD_ENOUGH)) {
        if (!loaded) {
            LoadBlock(pixels, stride, alphaAware, b);
            loaded = true;
        }
        HalfMeans(b, means);
        const bool wide = effort == Etc2Effort::High;
        HalfFit fits[4];
        if (wide)
            for (int k = 0; k < 4; ++k) fits[k] = FitHalf(b, HALVES[k], means[k], 5, true);
        else
            FitHalvesNarrow(b, means, fits);
        // At normal effort only the flip that the fast estimate prefers is built exactly.
        const int cost0 = fits[0].err + fits[1].err, cost1 = fits[2].err + fits[3].err;
        if (effort == Etc2Effort::Normal) {
            Candidate a = BestSubblocks(b, cost1 <= cost0, means, effort, fits);
            if (a.err < best.err) best = a;
        } else {
            // Both flips, both modes; the two best fits are refined.
            SubblockFit found[4];
            int n = SubblockFits(b, false, means, effort, fits, found);
            n += SubblockFits(b, true, means, effort, fits, found + n);
            std::stable_sort(found, found + n, [](const SubblockFit& x, const SubblockFit& y) { return x.Built.err < y.Built.err; });
            for (int k = 0; k < std::min(n, HIGH_REFINED); ++k) {
                const SubblockFit& f = found[k];
                Candidate a = f.Built.err > 0 ? RefineSubblocks(b, f.Flip, f.Bits, f.F1, f.F2, f.Built) : f.Built;
                if (a.err < best.err) best = a;
            }
        }
    }
    if (best.err > (effort == Etc2Effort::High ? TH_THRESHOLD_HIGH : TH_THRESHOLD)) {
        if (!loaded) LoadBlock(pixels, stride, alphaAware, b);
        float c1[3], c2[3], spread[2];
        if (TwoClusters(b, c1, c2, spread)) {
            const bool all = effort == Etc2Effort::High;
            int distances[8];
            const int count = DistanceCandidates((spread[0] + spread[1]) / 2, all, distances);
            if (effort == Etc2Effort::High) {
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
                Candidate t = BestT(b, c1, c2, spread, all, best.err, centres, &refine);
                if (t.err < best.err) best = t;
                for (int round = 0; round < 2 && refine && best.err > 0; ++round) {
                    const float r1[3] = {centres[0][0], centres[0][1], centres[0][2]};
                    const float r2[3] = {centres[1][0], centres[1][1], centres[1][2]};
                    refine = false;
                    Candidate again = BestT(b, r1, r2, spread, all, best.err, centres, &refine);
                    if (again.err >= best.err) break;
                    best = again;
                }
            } else {
                Candidate h = BestH(b, c1, c2, distances, count, best.err);
                if (h.err < best.err) best = h;
                Candidate t = BestT(b, c1, c2, spread, all, best.err);
                if (t.err < best.err) best = t;
            }
        }
    }
    if (effort == Etc2Effort::High && best.err > 0 && planar.err < 2 * best.err) {
        Candidate refined = BestPlanar(b, Etc2Effort::High);
        if (refined.err < best.err) best = refined;
    }
    WriteBigEndian64(out, best.bits);
}

inline void EncodeBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out) {
#if defined(__AVX2__)
    // Most blocks of a photo stop at the full-block planar fit, which reads the rows itself.
    Candidate planar;
    const bool full = BestPlanarRows(pixels, stride, alphaAware, planar);
    if (full && effort == Etc2Effort::Normal && planar.err <= PLANAR_GOOD_ENOUGH) {
        WriteBigEndian64(out, planar.bits);
        return;
    }
    EncodeBlockSearch(pixels, stride, alphaAware, effort, out, full ? &planar : nullptr);
#else
    EncodeBlockSearch(pixels, stride, alphaAware, effort, out, nullptr);
#endif
}
