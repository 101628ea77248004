// Part of the ETC2 block encoder, included once per instruction set: the T and H modes
// (two 4-bit colours and a distance; four paint colours shared by the whole block), and
// the overflow bits that tell the decoder these modes and planar apart.

// The free bits of T, H and planar blocks are set so that the decoder's overflow test
// picks the mode: a 5-bit colour field c and 3-bit delta d overflow when c + d leaves
// 0..31. fieldHi is the top bit of the field; k (2 bits) and m (2 bits) are the fixed
// low bits of c and d; the three high bits of c and the high bit of d are free.
inline uint64_t ForceOverflow(uint64_t v, int fieldHi) {
    const int k = static_cast<int>((v >> (fieldHi - 4)) & 3), m = static_cast<int>((v >> (fieldHi - 7)) & 3);
    v &= ~(7ull << (fieldHi - 2) | 1ull << (fieldHi - 5));
    if (k + m >= 4) return v | 7ull << (fieldHi - 2);  // 28 + k + m > 31
    return v | 1ull << (fieldHi - 5);                    // k + m - 4 < 0
}

// Keeps a field from overflowing by its free top bit: 0 when the delta is positive, 1 when negative.
inline uint64_t PreventOverflow(uint64_t v, int fieldHi) {
    v &= ~(1ull << fieldHi);
    return (v >> (fieldHi - 5)) & 1 ? v | 1ull << fieldHi : v;
}

inline uint64_t SetT(uint64_t v) { return ForceOverflow(v, 63); }
inline uint64_t SetH(uint64_t v) { return ForceOverflow(PreventOverflow(v, 63), 55); }
inline uint64_t SetPlanar(uint64_t v) { return ForceOverflow(PreventOverflow(PreventOverflow(v, 63), 55), 47); }

// Nearest of four paint colours (paint[0]) per pixel; returns the error (INT_MAX when not
// below limit) and fills the indices.
inline int AssignPaint(const Block& b, const int paint[2][4][3], int* indices, int limit) {
    const int total = AssignNearest(b, paint, PaintLayout::One, indices);
    return total >= limit ? INT_MAX : total;
}

// Distance indices worth trying: all of them, or the three nearest to an estimate.
inline int DistanceCandidates(float estimate, bool all, int* out) {
    if (all) {
        for (int i = 0; i < 8; ++i) out[i] = i;
        return 8;
    }
    int nearest = 0;
    for (int i = 1; i < 8; ++i)
        if (std::fabs(DISTANCES[i] - estimate) < std::fabs(DISTANCES[nearest] - estimate)) nearest = i;
    int n = 0;
    for (int i = std::max(0, nearest - 1); i <= std::min(7, nearest + 1); ++i) out[n++] = i;
    return n;
}

inline void Quantize4(const float c[3], int q[3]) {
    for (int k = 0; k < 3; ++k) q[k] = Quantize(c[k], 4);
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
    int indices[16];
    for (int n = 0; n < count; ++n) {
        const int di = distances[n];
        // The lowest distance bit is implied by the order of the two colours.
        const bool swap = ((di & 1) != 0) != (v1 >= v2);
        if (swap && v1 == v2) continue;
        const int* a = swap ? e2 : e1;
        const int* c = swap ? e1 : e2;
        const int d = DISTANCES[di];
        int paint[2][4][3];
        for (int k = 0; k < 3; ++k) {
            paint[0][0][k] = Clamp255(a[k] + d); paint[0][1][k] = Clamp255(a[k] - d);
            paint[0][2][k] = Clamp255(c[k] + d); paint[0][3][k] = Clamp255(c[k] - d);
        }
        int err = AssignPaint(b, paint, indices, best.err);
        if (err >= best.err) continue;
        const int* qa = swap ? q2 : q1;
        const int* qc = swap ? q1 : q2;
        uint64_t v = static_cast<uint64_t>(qa[0]) << 59 | static_cast<uint64_t>(qa[1] >> 1) << 56 |
                     static_cast<uint64_t>(qa[1] & 1) << 52 | static_cast<uint64_t>(qa[2] >> 3) << 51 |
                     static_cast<uint64_t>(qa[2] & 7) << 47 | static_cast<uint64_t>(qc[0]) << 43 |
                     static_cast<uint64_t>(qc[1]) << 39 | static_cast<uint64_t>(qc[2]) << 35 |
                     static_cast<uint64_t>(di >> 2) << 34 | 1ull << 33 | static_cast<uint64_t>((di >> 1) & 1) << 32;
        PutIndices(v, indices);
        best.bits = SetH(v);
        best.err = err;
        if (refined) {
            const int group[4] = {0, 0, 1, 1}, offset[4] = {d, -d, d, -d};
            *hasRefined = CentresOf(b, indices, group, offset, refined);
        }
    }
    return best;
}

inline Candidate BestT(const Block& b, const float cl1[3], const float cl2[3], const float spread[2], bool all, int limit,
                       float (*refined)[3] = nullptr, bool* hasRefined = nullptr) {
    Candidate best;
    best.err = limit;
    int indices[16];
    for (int order = 0; order < 2; ++order) {
        int q1[3], q2[3];  // q1: the lone colour, q2: the centre of the other three
        Quantize4(order ? cl2 : cl1, q1);
        Quantize4(order ? cl1 : cl2, q2);
        int e1[3] = {Extend4(q1[0]), Extend4(q1[1]), Extend4(q1[2])};
        int e2[3] = {Extend4(q2[0]), Extend4(q2[1]), Extend4(q2[2])};
        int distances[8];
        const int count = DistanceCandidates(spread[order ? 0 : 1], all, distances);
        for (int n = 0; n < count; ++n) {
            const int di = distances[n];
            const int d = DISTANCES[di];
            int paint[2][4][3];
            for (int k = 0; k < 3; ++k) {
                paint[0][0][k] = e1[k]; paint[0][1][k] = Clamp255(e2[k] + d);
                paint[0][2][k] = e2[k]; paint[0][3][k] = Clamp255(e2[k] - d);
            }
            int err = AssignPaint(b, paint, indices, best.err);
            if (err >= best.err) continue;
            uint64_t v = static_cast<uint64_t>(q1[0] >> 2) << 59 | static_cast<uint64_t>(q1[0] & 3) << 56 |
                         static_cast<uint64_t>(q1[1]) << 52 | static_cast<uint64_t>(q1[2]) << 48 |
                         static_cast<uint64_t>(q2[0]) << 44 | static_cast<uint64_t>(q2[1]) << 40 |
                         static_cast<uint64_t>(q2[2]) << 36 | static_cast<uint64_t>(di >> 1) << 34 | 1ull << 33 |
                         static_cast<uint64_t>(di & 1) << 32;
            PutIndices(v, indices);
            best.bits = SetT(v);
            best.err = err;
            if (refined) {
                const int group[4] = {0, 1, 1, 1}, offset[4] = {0, d, 0, -d};
                *hasRefined = CentresOf(b, indices, group, offset, refined);
            }
        }
    }
    return best;
}

