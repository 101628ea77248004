#pragma once
// Error measures between two RGBA8 pictures of the same size.
#include <cstddef>
#include <cstdint>

namespace engine {

class ImageMetrics {
public:
    /// PSNR in dB over the R, G, B channels; with visibleOnly, only pixels whose alpha in
    /// `reference` is above 0 count. 99 dB for identical pictures.
    static double RgbPsnr(const uint8_t* reference, const uint8_t* test, size_t pixels, bool visibleOnly = false);
    /// PSNR of the alpha channel.
    static double AlphaPsnr(const uint8_t* reference, const uint8_t* test, size_t pixels);
    /// Largest absolute alpha difference.
    static int MaxAlphaError(const uint8_t* reference, const uint8_t* test, size_t pixels);
};

}  // namespace engine
