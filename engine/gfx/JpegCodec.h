#pragma once
// JPEG reading (libjpeg-turbo). Reading yields RGB8, top row first.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/DecodedImage.h"

namespace engine {

class JpegCodec {
public:
    static bool LooksLikeJpeg(const uint8_t* data, size_t size);
    /// Baseline and progressive JPEG, grey or colour, to RGB8. Truncated or corrupt data
    /// (anything the library warns about) and oversized pictures fail.
    static DecodeResult Decode(const uint8_t* data, size_t size);
};

}  // namespace engine
