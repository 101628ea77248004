/*
 * Turns an encoded picture into ready-texture bytes and measures what the compression lost.
 * Convert decodes, crops and flips the picture into RGBA, decides on alpha, encodes, then decodes
 * its own output to compare it with the source. ConvertImageFile wraps that with file reading and
 * writing and turns exceptions into a failed result.
 */
#include "engine/gfx/TextureConverter.h"

#include <cstring>

#include "engine/gfx/Etc2Decoder.h"
#include "engine/gfx/ImageMetrics.h"
#include "engine/gfx/JpegCodec.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/io/Files.h"

namespace engine {

ConvertResult TextureConverter::Convert(const uint8_t* data, size_t size, ConvertKind kind,
                                        const Etc2EncodeOptions& options, UnclearedBytes& out) {
    ConvertResult result;
    DecodeResult decoded;
    if (PngCodec::LooksLikePng(data, size)) decoded = PngCodec::Decode(data, size);
    else if (JpegCodec::LooksLikeJpeg(data, size)) decoded = JpegCodec::Decode(data, size);
    else decoded.Error = "neither a PNG nor a JPEG file";
    if (!decoded.Ok) {
        result.Error = decoded.Error;
        return result;
    }
    const DecodedImage& img = decoded.Image;
    result.SourceWidth = img.Width;
    result.SourceHeight = img.Height;
    // Rounds down to a multiple of 4: 130 becomes 128, and a side of 3 becomes 0, which the next
    // test refuses.
    const int w = img.Width - img.Width % 4, h = img.Height - img.Height % 4;
    if (w < 4 || h < 4) {
        result.Error = "picture of " + std::to_string(img.Width) + " x " + std::to_string(img.Height) + " is smaller than one 4 x 4 block";
        return result;
    }
    // Texture order (bottom row first), keeping the lower-left w x h: the picture's last
    // h rows, first w columns.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    bool translucent = false;
    for (int y = 0; y < h; ++y) {
        // Steps by the full img.Width, as source rows are not cropped yet. With height 10 and h 8,
        // y = 0 reads source row 9 and y = 7 reads row 2, so the top two rows are dropped.
        const uint8_t* src = img.Pixels.data() + static_cast<size_t>(img.Height - 1 - y) * img.Width * img.Channels;
        uint8_t* dst = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            dst[x * 4] = src[x * img.Channels];
            dst[x * 4 + 1] = src[x * img.Channels + 1];
            dst[x * 4 + 2] = src[x * img.Channels + 2];
            dst[x * 4 + 3] = img.Channels == 4 ? src[x * 4 + 3] : 255;
            // Only kept pixels count: a translucent one in the cropped-off part does not make Auto
            // choose alpha.
            translucent |= dst[x * 4 + 3] != 255;
        }
    }
    const bool alpha = kind == ConvertKind::Rgba || (kind == ConvertKind::Auto && translucent);
    // Clears leftover alpha from the source itself, so the encoder and the comparison below both
    // see opaque pixels.
    if (!alpha)
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    out = ReadyTextureFile::Encode(rgba.data(), w, h, alpha, options);
    std::vector<uint8_t> decodedBack;
    // The last 8 bytes are the size trailer, not block data, and are kept from the decoder.
    Etc2Decoder::DecodeImage(out.data(), out.size() - 8, w, h, alpha, decodedBack);
    const size_t pixels = static_cast<size_t>(w) * h;
    result.Psnr = ImageMetrics::RgbPsnr(rgba.data(), decodedBack.data(), pixels, alpha);
    // Without stored alpha there is nothing to compare, so a fixed figure is reported.
    result.AlphaPsnr = alpha ? ImageMetrics::AlphaPsnr(rgba.data(), decodedBack.data(), pixels) : 99.0;
    result.Width = w;
    result.Height = h;
    result.Format = alpha ? TextureFormat::ETC2_RGBA8 : TextureFormat::ETC2_RGB;
    result.Bytes = out.size();
    result.Ok = true;
    return result;
}

ConvertResult TextureConverter::ConvertImageFile(const std::filesystem::path& in, const std::filesystem::path& out,
                                                 ConvertKind kind, const Etc2EncodeOptions& options) {
    ConvertResult result;
    try {
        Bytes bytes = Files::ReadAllBytes(in);
        UnclearedBytes file;
        result = Convert(bytes.data(), bytes.size(), kind, options, file);
        // Returns before the output path is touched, so a failed conversion leaves an existing
        // file there alone.
        if (!result.Ok) return result;
        // A bare file name has no parent path, hence no directory to create.
        if (out.has_parent_path()) Files::CreateDirectory(out.parent_path());
        Files::WriteAllBytes(out, file.data(), file.size());
    } catch (const std::exception& e) {
        // Convert may already have set Ok to true when writing the file fails, so it must be reset
        // here.
        result.Ok = false;
        result.Error = e.what();
    }
    return result;
}

}  // namespace engine
