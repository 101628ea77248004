#pragma once
// ETC2 block encoder: RGB (individual, differential, T, H and planar modes) and RGBA8
// (EAC alpha + ETC2 colour).
//
// Each 4x4 block is fitted on its own, so the image is cut into rows of blocks that
// worker threads (a pool kept for the process) encode in any order: the output is the
// same for any thread count and any instruction set.
// In RGBA8, pixels with alpha 0 are left out of the colour fit (they never show), so
// the colour budget goes to the visible pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class Etc2Effort {
    Normal,  // fast: planar, then the flip the estimate prefers, T/H for badly fitted blocks
    High,    // about 8-25x slower: neighbouring base colours, both flips, individual mode,
             // the best fits refined (bases, exact tables), planar corner search, every T/H
             // distance and a second T/H search on any block not near exact
};

/// Instruction sets of the block encoder. Every set gives the same bytes; Scalar is the
/// plain reference the others are tested against.
enum class Etc2Simd {
    Auto,    // the best this processor runs
    Scalar,
    Sse41,
    Avx2,
    Avx512,  // AVX-512 F, BW, CD, DQ and VL (x86-64-v4)
};

struct Etc2EncodeOptions {
    Etc2Effort Effort = Etc2Effort::Normal;
    unsigned Threads = 1;  // 0: all hardware threads
    Etc2Simd Simd = Etc2Simd::Auto;
};

class Etc2Encoder {
public:
    /// Encodes w x h RGBA8 pixels (row 0 first, as the texture stores them) into an ETC2
    /// RGB payload (withAlpha false: alpha ignored) or an ETC2 RGBA8 payload. Edge blocks
    /// of sides that are not multiples of 4 repeat the last row / column.
    static std::vector<uint8_t> Encode(const uint8_t* rgba, int w, int h, bool withAlpha,
                                       const Etc2EncodeOptions& options = {});
    /// Encode into out, PayloadSize(w, h, withAlpha) bytes the caller owns (a file's buffer
    /// after its header, a buffer kept for the next picture): the workers write every byte,
    /// and nothing is zeroed first on the calling thread.
    static void EncodeInto(const uint8_t* rgba, int w, int h, bool withAlpha, uint8_t* out,
                           const Etc2EncodeOptions& options = {});
    static size_t PayloadSize(int w, int h, bool withAlpha);

    /// Encodes one block of 16 RGBA pixels, row-major (pixels[(y*4+x)*4 + c]), into 8 bytes.
    /// With alphaAware, pixels whose alpha is 0 do not count.
    static void EncodeColorBlock(const uint8_t* pixels, bool alphaAware, Etc2Effort effort, uint8_t* out,
                                 Etc2Simd simd = Etc2Simd::Auto);

    /// The set Auto stands for here, read from the processor once: AVX-512, else AVX2, else
    /// SSE4.1, else Scalar.
    static Etc2Simd BestSimd();
    /// Whether this processor runs the set (Auto and Scalar always).
    static bool Supports(Etc2Simd simd);
};

}  // namespace engine
