// The browser has no AVX: these names of the block encoder run the scalar code, and are
// never chosen as no x86 level is reported.
#include "engine/gfx/Etc2EncoderIsa.h"

namespace engine::etc2enc {
#define BLOCKSHELF_SCALAR_STAND_IN(level)                                                                      \
    namespace level {                                                                                          \
    void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out) { \
        scalar::EncodeColorBlock(pixels, stride, alphaAware, effort, out);                                     \
    }                                                                                                          \
    void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, bool withAlpha, Etc2Effort effort,   \
                        EacAlpha::Simd alphaSimd, uint8_t* out, etc2::BlockMemo* memo) {                       \
        scalar::EncodeColorRow(pixels, stride, blocks, withAlpha, effort, alphaSimd, out, memo);               \
    }                                                                                                          \
    }
BLOCKSHELF_SCALAR_STAND_IN(avx2)
BLOCKSHELF_SCALAR_STAND_IN(avx512)
#undef BLOCKSHELF_SCALAR_STAND_IN
}  // namespace engine::etc2enc
