// The block encoder built for one instruction set (flags in CMakeLists.txt).
#include "engine/gfx/Etc2EncoderIsa.h"
#include "engine/gfx/Etc2EncoderIncludes.h"

namespace engine::etc2enc::avx512 {

using namespace engine::etc2;

#include "engine/gfx/Etc2EncodeBlock.inl"
#include "engine/gfx/Etc2EncodeDifferential.inl"
#include "engine/gfx/Etc2EncodeTH.inl"
#include "engine/gfx/Etc2EncodeClusters.inl"
#include "engine/gfx/Etc2EncodePlanar.inl"
#include "engine/gfx/Etc2EncodeHigh.inl"
#include "engine/gfx/Etc2EncodeChoice.inl"

// The .inl parts are included inside this namespace, so EncodeBlock below is this set's own copy,
// built with this file's flags. The processor must run AVX-512 before anything here is called.
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out) {
    EncodeBlock(pixels, stride, alphaAware, effort, out);
}

}  // namespace engine::etc2enc::avx512
