#include "engine/gfx/EacAlpha.h"

#include <algorithm>
#include <climits>

#include "engine/gfx/Etc2Tables.h"

namespace engine {

using namespace etc2;

void EacAlpha::DecodeBlock(const uint8_t* block, uint8_t* out, int pixelStride) {
    uint64_t bits = ReadBigEndian64(block);
    int base = static_cast<int>(bits >> 56);
    int mult = static_cast<int>((bits >> 52) & 15);
    const int* table = EAC_TABLES[(bits >> 48) & 15];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            int idx = static_cast<int>((bits >> (45 - 3 * (x * 4 + y))) & 7);
            out[(y * 4 + x) * pixelStride] = static_cast<uint8_t>(Clamp255(base + table[idx] * mult));
        }
}

namespace {

// Error of the best index per pixel; fills idx when given.
int Fit(const uint8_t* alpha, int base, int mult, const int* table, int* idx) {
    int values[8];
    for (int i = 0; i < 8; ++i) values[i] = Clamp255(base + table[i] * mult);
    int total = 0;
    for (int p = 0; p < 16; ++p) {
        int best = INT_MAX, bestI = 0;
        for (int i = 0; i < 8; ++i) {
            int d = values[i] - alpha[p];
            d *= d;
            if (d < best) { best = d; bestI = i; }
        }
        total += best;
        if (idx) idx[p] = bestI;
    }
    return total;
}

}  // namespace

void EacAlpha::EncodeBlock(const uint8_t* alpha, uint8_t* block, bool highQuality) {
    int lo = 255, hi = 0;
    for (int p = 0; p < 16; ++p) { lo = std::min<int>(lo, alpha[p]); hi = std::max<int>(hi, alpha[p]); }
    int bestBase = lo, bestMult = 1, bestTable = 13, bestErr = INT_MAX;
    if (lo == hi) {
        bestErr = 0;  // table 13 holds a 0 modifier: exact with any multiplier
    } else {
        for (int t = 0; t < 16 && bestErr > 0; ++t) {
            const int* table = EAC_TABLES[t];
            const int span = table[7] - table[3];
            const int m0 = std::clamp((hi - lo + span / 2) / span, 1, 15);
            for (int mult = std::max(1, m0 - (highQuality ? 2 : 0)); mult <= std::min(15, m0 + 1); ++mult) {
                // Place the table so its extremes straddle [lo, hi].
                const int centre = (lo + hi + 1) / 2 - ((table[7] + table[3]) * mult) / 2;
                const int reach = highQuality ? 3 : 1;
                for (int base = centre - reach; base <= centre + reach; ++base) {
                    if (base < 0 || base > 255) continue;
                    int err = Fit(alpha, base, mult, table, nullptr);
                    if (err < bestErr) { bestErr = err; bestBase = base; bestMult = mult; bestTable = t; }
                }
            }
        }
    }
    int idx[16];
    Fit(alpha, bestBase, bestMult, EAC_TABLES[bestTable], idx);
    uint64_t bits = (static_cast<uint64_t>(bestBase) << 56) | (static_cast<uint64_t>(bestMult) << 52) |
                    (static_cast<uint64_t>(bestTable) << 48);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            bits |= static_cast<uint64_t>(idx[y * 4 + x]) << (45 - 3 * (x * 4 + y));
    WriteBigEndian64(block, bits);
}

}  // namespace engine
