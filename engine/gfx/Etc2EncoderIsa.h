#pragma once
// The block encoder once per instruction set; Etc2Encoder picks one at run time. stride:
// bytes from one pixel row of the block to the next. EncodeColorRow: blocks whole RGB
// blocks side by side, their 8 bytes each one after another (no call per block).
#include <cstddef>
#include <cstdint>

#include "engine/gfx/Etc2Encoder.h"

namespace engine::etc2enc {
namespace scalar {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, Etc2Effort effort, uint8_t* out);
}
namespace sse41 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, Etc2Effort effort, uint8_t* out);
}
namespace avx2 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, Etc2Effort effort, uint8_t* out);
}
namespace avx512 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, Etc2Effort effort, uint8_t* out);
}
}  // namespace engine::etc2enc
