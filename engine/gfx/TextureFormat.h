/*
 * Gives each pixel format its byte size, name, compression and alpha. The functions list formats
 * one by one, so a new enum value has to be added to them too.
 */
#pragma once
// Pixel formats of a texture and the bytes their top level takes.
#include <cstddef>
#include <string_view>

namespace engine {

enum class TextureFormat { RGBA32, RGB24, ETC2_RGB, ETC2_RGBA8 };

inline bool IsCompressed(TextureFormat f) { return f == TextureFormat::ETC2_RGB || f == TextureFormat::ETC2_RGBA8; }
inline bool HasAlpha(TextureFormat f) { return f == TextureFormat::RGBA32 || f == TextureFormat::ETC2_RGBA8; }

inline size_t TextureDataSize(int w, int h, TextureFormat f) {
    // ETC2 stores whole 4 x 4 blocks, so sides round up: 5 x 5 takes 2 x 2 blocks, 32 bytes as
    // ETC2_RGB or 64 as ETC2_RGBA8.
    const size_t blocks = static_cast<size_t>((w + 3) / 4) * static_cast<size_t>((h + 3) / 4);
    switch (f) {
        case TextureFormat::RGBA32: return static_cast<size_t>(w) * h * 4;
        case TextureFormat::RGB24: return static_cast<size_t>(w) * h * 3;
        case TextureFormat::ETC2_RGB: return blocks * 8;
        case TextureFormat::ETC2_RGBA8: return blocks * 16;
    }
    return 0;
}

inline std::string_view FormatName(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::ETC2_RGB: return "ETC2_RGB";
        case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
    }
    return "?";
}

}  // namespace engine
