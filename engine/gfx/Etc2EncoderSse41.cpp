// The block encoder built for one instruction set (flags in CMakeLists.txt).
#include "engine/gfx/Etc2EncoderIsa.h"
#include "engine/gfx/Etc2AlphaHalf.h"
#include "engine/gfx/Etc2BlockMemo.h"
#include "engine/gfx/Etc2EncoderIncludes.h"

namespace engine::etc2enc::sse41 {

using namespace engine::etc2;

#include "engine/gfx/Etc2EncodeBlock.inl"
#include "engine/gfx/Etc2EncodeDifferential.inl"
#include "engine/gfx/Etc2EncodeTH.inl"
#include "engine/gfx/Etc2EncodeClusters.inl"
#include "engine/gfx/Etc2EncodePlanar.inl"
#include "engine/gfx/Etc2EncodeHigh.inl"
#include "engine/gfx/Etc2EncodeChoice.inl"

void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out) {
    EncodeBlock(pixels, stride, alphaAware, effort, out);
}

// Source and output step differently: one block is 4 pixels, or 16 bytes, along the row, but 8
// bytes of RGB output or 16 of RGBA8. RGB block 3 thus reads from byte 48 and writes at byte 24.
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, bool withAlpha, Etc2Effort effort,
                    EacAlpha::Simd alphaSimd, uint8_t* out, BlockMemo* memo) {
    if (!withAlpha) {
        for (int i = 0; i < blocks; ++i, pixels += 16, out += 8) EncodeBlock(pixels, stride, false, effort, out, memo);
        return;
    }
    const bool highAlpha = effort == Etc2Effort::High;
    for (int i = 0; i < blocks; ++i) {
        const uint8_t* px = pixels + static_cast<size_t>(i) * 16;
        uint8_t* dst = out + static_cast<size_t>(i) * 16;
        // The alpha half fills the first 8 bytes and the colour half starts at dst + 8. A true
        // result from EncodeAlphaHalf skips the colour search, so this loop then writes nothing
        // there itself.
        if (!EncodeAlphaHalf(GatherAlpha(px, stride), dst, highAlpha, alphaSimd)) EncodeBlock(px, stride, true, effort, dst + 8, memo);
    }
}

}  // namespace engine::etc2enc::sse41
