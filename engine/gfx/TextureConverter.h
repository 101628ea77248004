#pragma once
// Picture file -> ready-texture file: decode (PNG/JPEG), keep the lower-left region whose
// sides are multiples of 4, ETC2-compress, append the size trailer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/TextureFormat.h"
#include "engine/gfx/UnclearedBytes.h"

namespace engine {

enum class ConvertKind {
    Rgb,   // alpha dropped: ETC2 RGB (what the app's converter writes)
    Rgba,  // ETC2 RGBA8
    Auto,  // RGBA8 when any pixel is not fully opaque, else RGB
};

struct [[nodiscard]] ConvertResult {
    bool Ok = false;
    std::string Error;
    int SourceWidth = 0, SourceHeight = 0;
    int Width = 0, Height = 0;  // after the crop
    TextureFormat Format = TextureFormat::ETC2_RGB;
    size_t Bytes = 0;  // file size, trailer included
    double Psnr = 0;   // RGB dB; for RGBA8 over the visible pixels only
    double AlphaPsnr = 0;
};

class TextureConverter {
public:
    /// Converts picture bytes into ready-texture bytes (out). Fails (Ok false) on an
    /// undecodable picture or one smaller than 4 x 4 after the crop.
    static ConvertResult Convert(const uint8_t* data, size_t size, ConvertKind kind, const Etc2EncodeOptions& options,
                                 UnclearedBytes& out);
    /// File to file; the output is replaced atomically. I/O errors come back as Ok false.
    static ConvertResult ConvertImageFile(const std::filesystem::path& in, const std::filesystem::path& out,
                                          ConvertKind kind = ConvertKind::Rgb, const Etc2EncodeOptions& options = {});
};

}  // namespace engine
