// Part of the ETC2 block encoder, included once per instruction set: which modes a block
// tries, in what order (high effort's in Etc2EncodeHigh.inl).

// Blocks whose best error is below this (sum of squares over 16 pixels) skip T and H
// at normal effort: about 2.5 levels RMS per channel.
constexpr int TH_THRESHOLD = 16 * 3 * 6;
// A planar fit this close (about 1 level RMS per channel) is kept without trying the rest.
constexpr int PLANAR_GOOD_ENOUGH = 16 * 3 * 4;

// Normal effort's search past the full-block planar fit (rows: that fit, when
// BestPlanarRows made it), and high effort's whole search. Out of line, so that the blocks
// which stop at the fit take a small frame.
__attribute__((noinline)) inline void EncodeBlockSearch(const uint8_t* pixels, size_t stride, bool alphaAware,
                                                        Etc2Effort effort, uint8_t* out, const Candidate* rows) {
    Block b;
    LoadBlock(pixels, stride, alphaAware, b);
    if (b.count == 0) {
        // Nothing shows: any colour will do.
        WriteBigEndian64(out, INVISIBLE_COLOR_BLOCK);
        return;
    }
    if (effort == Etc2Effort::High) {
        WriteBigEndian64(out, EncodeBlockHigh(b));
        return;
    }
    // Planar first: smooth blocks (most of a photo) stop here.
    Candidate best = rows ? *rows : BestPlanar(b);
    if (best.err > PLANAR_GOOD_ENOUGH) {
        float means[4][3];
        HalfMeans(b, means);
        HalfFit fits[4];
        FitHalvesNarrow(b, means, fits);
        // Only the flip that the fast estimate prefers is built exactly.
        const int cost0 = fits[0].err + fits[1].err, cost1 = fits[2].err + fits[3].err;
        Candidate a = BestSubblocks(b, cost1 <= cost0, means, effort, fits);
        if (a.err < best.err) best = a;
    }
    if (best.err > TH_THRESHOLD) {
        float c1[3], c2[3], spread[2];
        if (TwoClusters(b, c1, c2, spread)) {
#if defined(__AVX512BW__)
            const Candidate th = BestTHNormal(b, c1, c2, spread, best.err);
            if (th.err < best.err) best = th;
#else
            int distances[8];
            const int count = DistanceCandidates((spread[0] + spread[1]) / 2, false, distances);
            Candidate h = BestH(b, c1, c2, distances, count, best.err);
            if (h.err < best.err) best = h;
            Candidate t = BestT(b, c1, c2, spread, false, best.err);
            if (t.err < best.err) best = t;
#endif
        }
    }
    WriteBigEndian64(out, best.bits);
}

// The search through the memo of the share's blocks searched so far: a repeat takes its
// bytes from it. Apart from the search, so the search compiles as it does without it.
__attribute__((noinline)) inline void EncodeBlockSearchRemembered(const uint8_t* pixels, size_t stride, bool alphaAware,
                                                                  Etc2Effort effort, uint8_t* out, const Candidate* rows,
                                                                  BlockMemo& memo) {
    if (memo.Find(pixels, stride, out)) return;
    EncodeBlockSearch(pixels, stride, alphaAware, effort, out, rows);
    memo.Keep(out);
}

inline void SearchBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out,
                        const Candidate* rows, BlockMemo* memo) {
    if (memo && memo->Asking()) EncodeBlockSearchRemembered(pixels, stride, alphaAware, effort, out, rows, *memo);
    else EncodeBlockSearch(pixels, stride, alphaAware, effort, out, rows);
}

// memo (may be null): the share's blocks searched so far.
inline void EncodeBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out,
                        BlockMemo* memo = nullptr) {
#if defined(__AVX2__)
    if (effort == Etc2Effort::Normal) {
        // Most blocks of a photo stop at the full-block planar fit, which reads the rows itself.
        Candidate planar;
        const bool full = BestPlanarRows(pixels, stride, alphaAware, planar);
        if (full && planar.err <= PLANAR_GOOD_ENOUGH) {
            WriteBigEndian64(out, planar.bits);
            return;
        }
        SearchBlock(pixels, stride, alphaAware, effort, out, full ? &planar : nullptr, memo);
        return;
    }
#endif
    SearchBlock(pixels, stride, alphaAware, effort, out, nullptr, memo);
}
