// The browser has no AVX: these names of the block encoder run the scalar code, and are
// never chosen as no x86 level is reported.
#include "engine/gfx/Etc2EncoderIsa.h"

namespace engine::etc2enc {
namespace avx2 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out) {
    scalar::EncodeColorBlock(pixels, stride, alphaAware, effort, out);
}
}  // namespace avx2
namespace avx512 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out) {
    scalar::EncodeColorBlock(pixels, stride, alphaAware, effort, out);
}
}  // namespace avx512
}  // namespace engine::etc2enc
