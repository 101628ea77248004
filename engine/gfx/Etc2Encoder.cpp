#include "engine/gfx/Etc2Encoder.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2AlphaHalf.h"
#include "engine/gfx/Etc2BlockMemo.h"
#include "engine/gfx/Etc2Tables.h"
#include "engine/gfx/Etc2EncoderIsa.h"
#include "engine/gfx/Etc2WorkerPool.h"

namespace engine {

namespace {

using BlockFn = void (*)(const uint8_t*, size_t, bool, Etc2Effort, uint8_t*);
using RowFn = void (*)(const uint8_t*, size_t, int, bool, Etc2Effort, EacAlpha::Simd, uint8_t*, etc2::BlockMemo*);

BlockFn BlockEncoder(Etc2Simd simd) {
    if (simd == Etc2Simd::Auto) simd = Etc2Encoder::BestSimd();
    switch (simd) {
        case Etc2Simd::Avx512: return etc2enc::avx512::EncodeColorBlock;
        case Etc2Simd::Avx2: return etc2enc::avx2::EncodeColorBlock;
        case Etc2Simd::Sse41: return etc2enc::sse41::EncodeColorBlock;
        default: return etc2enc::scalar::EncodeColorBlock;
    }
}

RowFn RowEncoder(Etc2Simd simd) {
    if (simd == Etc2Simd::Auto) simd = Etc2Encoder::BestSimd();
    switch (simd) {
        case Etc2Simd::Avx512: return etc2enc::avx512::EncodeColorRow;
        case Etc2Simd::Avx2: return etc2enc::avx2::EncodeColorRow;
        case Etc2Simd::Sse41: return etc2enc::sse41::EncodeColorRow;
        default: return etc2enc::scalar::EncodeColorRow;
    }
}

EacAlpha::Simd AlphaSimd(Etc2Simd simd) {
    if (simd == Etc2Simd::Auto) simd = Etc2Encoder::BestSimd();
    return simd == Etc2Simd::Scalar ? EacAlpha::Simd::Scalar : EacAlpha::Simd::Sse41;
}

// A worker's share should be worth waking it for: 128 blocks are 5–25 µs of normal effort.
constexpr size_t MIN_BLOCKS_PER_THREAD = 128;
// Shares per thread, so rows that take longer than others even out (with four, the
// last heavy share of a wallpaper kept the others waiting: wood scaled 5.8x; with 32 a
// wallpaper share is one block row).
constexpr int SHARES_PER_THREAD = 32;

}  // namespace

bool Etc2Encoder::Supports(Etc2Simd simd) {
    switch (simd) {
        // Each build is compiled for a whole x86-64 level, so the compiler may use any
        // instruction of it (BMI2's pdep, FMA, MOVBE...), not only the vector set.
        case Etc2Simd::Avx512: return __builtin_cpu_supports("x86-64-v4");
        case Etc2Simd::Avx2: return __builtin_cpu_supports("x86-64-v3");
        case Etc2Simd::Sse41: return __builtin_cpu_supports("x86-64-v2");
        default: return true;
    }
}

Etc2Simd Etc2Encoder::BestSimd() {
    // The AVX-512 build is the AVX2 code compiled for x86-64-v4 (wider masks, 32 registers):
    // 4-10 % faster on every benchmark picture.
    static const Etc2Simd best = Supports(Etc2Simd::Avx512) ? Etc2Simd::Avx512
                                 : Supports(Etc2Simd::Avx2)  ? Etc2Simd::Avx2
                                 : Supports(Etc2Simd::Sse41) ? Etc2Simd::Sse41
                                                             : Etc2Simd::Scalar;
    return best;
}

void Etc2Encoder::EncodeColorBlock(const uint8_t* pixels, bool alphaAware, Etc2Effort effort, uint8_t* out,
                                   Etc2Simd simd) {
    BlockEncoder(simd)(pixels, 16, alphaAware, effort, out);
}

size_t Etc2Encoder::PayloadSize(int w, int h, bool withAlpha) {
    if (w < 1 || h < 1) return 0;
    return static_cast<size_t>((w + 3) / 4) * static_cast<size_t>((h + 3) / 4) * (withAlpha ? 16 : 8);
}

std::vector<uint8_t> Etc2Encoder::Encode(const uint8_t* rgba, int w, int h, bool withAlpha,
                                         const Etc2EncodeOptions& options) {
    std::vector<uint8_t> out(PayloadSize(w, h, withAlpha));
    EncodeInto(rgba, w, h, withAlpha, out.data(), options);
    return out;
}

void Etc2Encoder::EncodeInto(const uint8_t* rgba, int w, int h, bool withAlpha, uint8_t* outBytes,
                             const Etc2EncodeOptions& options) {
    if (w < 1 || h < 1) return;
    const int bw = (w + 3) / 4, bh = (h + 3) / 4;
    const size_t blockBytes = withAlpha ? 16 : 8;
    const BlockFn encodeBlock = BlockEncoder(options.Simd);
    const RowFn encodeRow = RowEncoder(options.Simd);
    const EacAlpha::Simd alphaSimd = AlphaSimd(options.Simd);
    const bool highAlpha = options.Effort == Etc2Effort::High;

    auto encodeRows = [&](int rowBegin, int rowEnd) {
        uint8_t tile[64];
        etc2::BlockMemo memo(withAlpha);
        const size_t stride = static_cast<size_t>(w) * 4;
        // The whole blocks of a row, read in place, in one call: a photo's blocks mostly
        // stop at the planar fit, where a call per block was a sixth of the work.
        const int wholeColumns = w / 4;
        for (int by = rowBegin; by < rowEnd; ++by) {
            int bx = 0;
            if (by * 4 + 3 < h && wholeColumns > 0) {
                encodeRow(rgba + static_cast<size_t>(by) * 4 * stride, stride, wholeColumns, withAlpha, options.Effort,
                          alphaSimd, outBytes + static_cast<size_t>(by) * bw * blockBytes, &memo);
                bx = wholeColumns;
            }
            for (; bx < bw; ++bx) {
                const bool inside = bx * 4 + 3 < w;
                uint8_t* dst = outBytes + (static_cast<size_t>(by) * bw + bx) * blockBytes;
                for (int y = 0; y < 4; ++y) {
                    const int sy = std::min(by * 4 + y, h - 1);
                    const uint8_t* row = rgba + static_cast<size_t>(sy) * w * 4;
                    if (inside) {
                        std::memcpy(tile + y * 16, row + bx * 16, 16);
                        continue;
                    }
                    for (int x = 0; x < 4; ++x) {
                        const int sx = std::min(bx * 4 + x, w - 1);
                        std::memcpy(tile + (y * 4 + x) * 4, row + static_cast<size_t>(sx) * 4, 4);
                    }
                }
                if (withAlpha) {
                    if (etc2::EncodeAlphaHalf(etc2::GatherAlpha(tile, 16), dst, highAlpha, alphaSimd)) continue;
                    dst += 8;
                }
                encodeBlock(tile, 16, withAlpha, options.Effort, dst);
            }
        }
    };

    unsigned threads = options.Threads ? options.Threads : std::max(1u, std::thread::hardware_concurrency());
    const size_t blocks = static_cast<size_t>(bw) * bh;
    threads = static_cast<unsigned>(std::min<size_t>({threads, static_cast<size_t>(bh), std::max<size_t>(1, blocks / MIN_BLOCKS_PER_THREAD)}));
    if (threads <= 1) {
        encodeRows(0, bh);
        return;
    }
    // Shares of whole block rows, sized to the picture.
    const int rowsPerShare = std::max(1, bh / static_cast<int>(threads * SHARES_PER_THREAD));
    const int shares = (bh + rowsPerShare - 1) / rowsPerShare;
    Etc2WorkerPool::Shared().Run(threads, shares, [&](int share) {
        const int row = share * rowsPerShare;
        encodeRows(row, std::min(bh, row + rowsPerShare));
    });
}

}  // namespace engine
