#pragma once
// The block encoder once per instruction set; Etc2Encoder picks one at run time. stride:
// bytes from one pixel row of the block to the next. EncodeColorRow: blocks whole blocks
// side by side, their 8 (RGB) or 16 (RGBA8, alpha half first) bytes one after another,
// without a call per block; memo (may be null) the share's blocks searched so far.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/EacAlpha.h"
#include "engine/gfx/Etc2Encoder.h"

namespace engine::etc2 {
class BlockMemo;
}

namespace engine::etc2enc {
namespace scalar {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, bool withAlpha, Etc2Effort effort,
                    EacAlpha::Simd alphaSimd, uint8_t* out, etc2::BlockMemo* memo);
}
namespace sse41 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, bool withAlpha, Etc2Effort effort,
                    EacAlpha::Simd alphaSimd, uint8_t* out, etc2::BlockMemo* memo);
}
namespace avx2 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, bool withAlpha, Etc2Effort effort,
                    EacAlpha::Simd alphaSimd, uint8_t* out, etc2::BlockMemo* memo);
}
namespace avx512 {
void EncodeColorBlock(const uint8_t* pixels, size_t stride, bool alphaAware, Etc2Effort effort, uint8_t* out);
void EncodeColorRow(const uint8_t* pixels, size_t stride, int blocks, bool withAlpha, Etc2Effort effort,
                    EacAlpha::Simd alphaSimd, uint8_t* out, etc2::BlockMemo* memo);
}
}  // namespace engine::etc2enc
