#pragma once
// Decodes ETC2 RGB and ETC2 RGBA8 (EAC alpha + ETC2 colour) payloads to RGBA8 pixels.
//
// A block is a big-endian 64-bit word. Bit 33 ("diff") and overflow of the differential
// colour sums select the mode: individual, differential, T (red overflows), H (green
// overflows) or planar (blue overflows). Pixel indices run down columns: index x*4+y.
// Blocks are stored row by row in the texture's row order; pixel row y of a block is
// texture row by*4+y, so the first block row is the bottom of the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Etc2Decoder {
public:
    /// Decodes one 8-byte colour block into 16 RGBA pixels, row-major within the block
    /// (out[(y*4+x)*4 + c]); alpha is left untouched.
    static void DecodeColorBlock(const uint8_t* block, uint8_t* out, int outStride);

    /// Decodes a whole payload of w x h pixels (RGBA blocks are 16 bytes when withAlpha).
    /// Returns false when the payload is shorter than the image needs.
    static bool DecodeImage(const uint8_t* data, size_t size, int w, int h, bool withAlpha,
                            std::vector<uint8_t>& rgba);

    /// Payload bytes for w x h pixels.
    static size_t PayloadSize(int w, int h, bool withAlpha) {
        return static_cast<size_t>((w + 3) / 4) * static_cast<size_t>((h + 3) / 4) * (withAlpha ? 16u : 8u);
    }
};

}  // namespace engine
