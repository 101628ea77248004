/*
 * Reads PNG bytes into RGBA8 and writes RGB8 or RGBA8 pixels out as PNG, both through a libspng
 * context freed on every exit path. Decoding reports failure in its result, while encoding throws.
 * In both directions the context is configured first, then given its input or header, and only
 * then run.
 */
#include "engine/gfx/PngCodec.h"

#include <cstring>
#include <memory>
#include <spng.h>

#include "engine/gfx/ImageLimits.h"
#include "engine/gfx/TextureError.h"

namespace engine {

namespace {
struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

DecodeResult Fail(std::string text) {
    DecodeResult r;
    r.Error = std::move(text);
    return r;
}
}  // namespace

bool PngCodec::LooksLikePng(const uint8_t* data, size_t size) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= 8 && std::memcmp(data, SIGNATURE, 8) == 0;
}

DecodeResult PngCodec::Decode(const uint8_t* data, size_t size) {
    if (!LooksLikePng(data, size)) return Fail("not a PNG file");
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) return Fail("PNG: out of memory");
    // Limits and the CRC rule are set before the header is read, so they apply to every chunk
    // parsed.
    spng_set_image_limits(ctx.get(), MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    // Text and other ancillary chunks are not needed; cap what they may cost.
    spng_set_chunk_limits(ctx.get(), 16u << 20, 64u << 20);
    // A bad checksum is an error in critical and ancillary chunks alike.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_png_buffer(ctx.get(), data, size);
    spng_ihdr ihdr{};
    if (int err = spng_get_ihdr(ctx.get(), &ihdr)) return Fail(std::string("PNG header: ") + spng_strerror(err));
    // The side limits alone would let 16384 x 16384 through, which is 1 GB as RGBA8; this also
    // caps the total, so 16384 x 4096 is the largest at full width.
    if (!ImageSizeAllowed(ihdr.width, ihdr.height))
        return Fail("PNG: picture of " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " is too large");
    size_t outSize = 0;
    if (int err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize)) return Fail(std::string("PNG: ") + spng_strerror(err));
    DecodeResult r;
    r.Image.Pixels.resize(outSize);
    if (int err = spng_decode_image(ctx.get(), r.Image.Pixels.data(), outSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return Fail(std::string("PNG data: ") + spng_strerror(err));
    r.Image.Width = static_cast<int>(ihdr.width);
    r.Image.Height = static_cast<int>(ihdr.height);
    r.Image.Channels = 4;
    r.Ok = true;
    return r;
}

std::vector<uint8_t> PngCodec::Encode(const uint8_t* pixels, int w, int h, int channels) {
    // Positive sides also keep the casts to unsigned and the size product below meaningful.
    if (w < 1 || h < 1 || (channels != 3 && channels != 4)) throw TextureError("PNG encode: bad picture size or channels");
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw TextureError("PNG encode: out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(w);
    ihdr.height = static_cast<uint32_t>(h);
    ihdr.bit_depth = 8;
    ihdr.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx.get(), &ihdr);
    const size_t size = static_cast<size_t>(w) * h * channels;
    // SPNG_FMT_PNG means the pixels already have the header's layout, so channels must agree with
    // color_type. Finalizing writes the end chunk that completes the file.
    if (int err = spng_encode_image(ctx.get(), pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        throw TextureError(std::string("PNG encode: ") + spng_strerror(err));
    size_t pngSize = 0;
    int err = 0;
    void* png = spng_get_png_buffer(ctx.get(), &pngSize, &err);
    if (!png) throw TextureError(std::string("PNG encode: ") + spng_strerror(err));
    // The library hands over ownership of its malloc'd buffer, so it is copied and then released
    // with free, not delete.
    std::vector<uint8_t> out(static_cast<uint8_t*>(png), static_cast<uint8_t*>(png) + pngSize);
    free(png);
    return out;
}

}  // namespace engine
