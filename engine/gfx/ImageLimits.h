#pragma once
// Size limits for decoded pictures: a side of at most 16,384 pixels and a total pixel cap,
// so a hostile header cannot make the decoder allocate gigabytes.
#include <cstdint>

namespace engine {

inline constexpr int MAX_IMAGE_SIDE = 16384;
inline constexpr uint64_t MAX_IMAGE_PIXELS = 64ull * 1024 * 1024;  // 256 MB as RGBA8

inline bool ImageSizeAllowed(uint64_t w, uint64_t h) {
    return w >= 1 && h >= 1 && w <= MAX_IMAGE_SIDE && h <= MAX_IMAGE_SIDE && w * h <= MAX_IMAGE_PIXELS;
}

}  // namespace engine
