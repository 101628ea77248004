#pragma once
// Pictures made in the tests: a photo-like crop, a pixel-art skin, and encoded files.
#include <cstdint>
#include <vector>

namespace gfxtest {

/// RGBA8, row 0 first. Smooth shading, grain and a hard edge.
std::vector<uint8_t> PhotoLike(int w, int h);
/// RGBA8 64x64 skin: flat regions with noise, a band of alpha 128, transparent areas.
std::vector<uint8_t> PixelArtSkin();
/// PNG of an RGBA8 picture given top row first.
std::vector<uint8_t> Png(const std::vector<uint8_t>& rgba, int w, int h);
/// Baseline JPEG of an RGB picture.
std::vector<uint8_t> Jpeg(int w, int h);

}  // namespace gfxtest
