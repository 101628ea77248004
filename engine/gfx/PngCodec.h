#pragma once
// PNG reading and writing (libspng). Reading yields RGBA8, top row first.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/DecodedImage.h"

namespace engine {

class PngCodec {
public:
    static bool LooksLikePng(const uint8_t* data, size_t size);
    /// Any PNG colour type and depth, converted to RGBA8 (tRNS applied). Fails on
    /// truncated, corrupt or oversized input (see ImageLimits.h).
    static DecodeResult Decode(const uint8_t* data, size_t size);
    /// pixels: w*h*channels bytes (3 or 4), top row first. Throws TextureError on failure.
    static std::vector<uint8_t> Encode(const uint8_t* pixels, int w, int h, int channels);
};

}  // namespace engine
