#pragma once
// The ready-texture file: an ETC2 payload (RGB or RGBA8, no mip levels) followed by the
// width and height as little-endian int32. The reader tells RGB from RGBA by the payload
// size alone: (L - 8) / (W * H) below 1 is RGB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/UnclearedBytes.h"

namespace engine {

/// Outcome of reading a ready-texture file. broken: the bytes could not become a texture
/// (the caller marks the path broken); texture is then null.
struct ReadyTextureLoad {
    Ref<Texture> texture;
    bool broken = false;
    std::string error;
};

class ReadyTextureFile {
public:
    /// Payload followed by the trailer.
    static std::vector<uint8_t> Build(const std::vector<uint8_t>& payload, int32_t w, int32_t h);
    /// The file of w x h RGBA8 pixels (as Etc2Encoder::Encode takes them), the payload
    /// encoded in place: no cleared buffer first, no copy after.
    static UnclearedBytes Encode(const uint8_t* rgba, int32_t w, int32_t h, bool withAlpha,
                                 const Etc2EncodeOptions& options = {});
    /// Writes the trailer of w x h at the last 8 bytes of a file.
    static void PutTrailer(uint8_t* end8, int32_t w, int32_t h);
    /// The texture's raw data with its size as the trailer.
    static std::vector<uint8_t> Write(const Texture& texture);

    /// Reads the trailer, creates the texture (1 x 1 RGBA32 when that fails) and uploads
    /// the bytes. A short upload or a file under 8 bytes comes back broken, with no texture.
    static ReadyTextureLoad Read(const uint8_t* data, size_t size);
    static ReadyTextureLoad Read(const std::vector<uint8_t>& bytes) { return Read(bytes.data(), bytes.size()); }

    /// Sides as the reader sees them: values below 2 read as 1.
    static int32_t ReadSide(const uint8_t* p);
};

}  // namespace engine
