/*
 * Builds and reads texture files made of a payload and an 8-byte trailer with the sides. Writing
 * either copies a finished payload or encodes straight into the file's buffer. Reading works
 * backwards from the end: the sides come first, the format follows from bytes per pixel, and only
 * then is a texture created and filled.
 */
#include "engine/gfx/ReadyTextureFile.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // Lowest byte first whatever the machine's byte order: 258 is stored as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> ReadyTextureFile::Build(const std::vector<uint8_t>& payload, int32_t w, int32_t h) {
    std::vector<uint8_t> out;
    out.reserve(payload.size() + 8);
    out.insert(out.end(), payload.begin(), payload.end());
    PutInt32(out, w);
    PutInt32(out, h);
    return out;
}

void ReadyTextureFile::PutTrailer(uint8_t* end8, int32_t w, int32_t h) {
    const uint32_t sides[2] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) end8[s * 4 + i] = static_cast<uint8_t>(sides[s] >> (8 * i));
}

UnclearedBytes ReadyTextureFile::Encode(const uint8_t* rgba, int32_t w, int32_t h, bool withAlpha,
                                        const Etc2EncodeOptions& options) {
    const size_t payload = Etc2Encoder::PayloadSize(w, h, withAlpha);
    // One allocation holds payload and trailer. Its bytes start uncleared, so the two calls below
    // must between them write all of it.
    UnclearedBytes out(payload + 8);
    Etc2Encoder::EncodeInto(rgba, w, h, withAlpha, out.data(), options);
    PutTrailer(out.data() + payload, w, h);
    return out;
}

std::vector<uint8_t> ReadyTextureFile::Write(const Texture& texture) {
    return Build(texture.RawData(), texture.Width(), texture.Height());
}

int32_t ReadyTextureFile::ReadSide(const uint8_t* p) {
    // The top byte is widened to unsigned before the shift, since 128 or more shifted by 24 would
    // not fit an int.
    const uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    const auto v = static_cast<int32_t>(u);
    // Zero and negative sides become 1 too, so Read never divides by zero.
    return v < 2 ? 1 : v;
}

ReadyTextureLoad ReadyTextureFile::Read(const uint8_t* data, size_t size) {
    ReadyTextureLoad result;
    if (size < 8) {
        result.broken = true;
        result.error = "ready-texture file of " + std::to_string(size) + " bytes has no size trailer";
        return result;
    }
    const int32_t w = ReadSide(data + size - 8);
    const int32_t h = ReadSide(data + size - 4);
    // An 8 x 8 RGB payload has 32 bytes, or 0.5 per pixel, while RGBA8 has 64, or exactly 1.
    // Partial edge blocks only raise the ratio, so RGBA8 never falls below 1. Doubles keep the
    // product of two large sides from overflowing.
    const double perPixel = static_cast<double>(size - 8) / (static_cast<double>(w) * static_cast<double>(h));
    const TextureFormat format = perPixel < 1 ? TextureFormat::ETC2_RGB : TextureFormat::ETC2_RGBA8;
    // Too few bytes are refused before the texture is made: a 9-byte file may declare
    // 16384 x 16384, which would allocate 128 MB for nothing. The upload takes the file's
    // bytes from the start, so the trailer counts, as it does in the upload.
    if (w <= Texture::MAX_SIDE && h <= Texture::MAX_SIDE) {
        const size_t need = TextureDataSize(w, h, format);
        if (size < need) {
            result.broken = true;
            result.error = "ready-texture file of " + std::to_string(size) + " bytes is short of the " +
                           std::to_string(need) + " that " + std::to_string(w) + " x " + std::to_string(h) + " take";
            return result;
        }
    }
    Ref<Texture> texture;
    try {
        texture = Texture::Create(w, h, format);
    } catch (const std::exception& e) {
        // A failed creation is not reported as broken: the load goes on with the small substitute,
        // and the upload below decides the outcome.
        Log::Warning("Ready texture of {} x {}: {}; using a 1 x 1 texture", w, h, e.what());
        texture = Texture::Create(1, 1, TextureFormat::RGBA32);
    }
    try {
        // The payload comes first; the trailer lies beyond what the texture takes.
        texture->LoadRawTextureData(data, size);
        texture->Apply();
    } catch (const TextureError& e) {
        // The texture already exists here, so it is destroyed explicitly, and result.texture stays
        // null as a broken load promises.
        Texture::Destroy(texture);
        result.broken = true;
        result.error = e.what();
        return result;
    }
    result.texture = texture;
    return result;
}

}  // namespace engine
