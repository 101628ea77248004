/*
 * Compares two RGBA8 buffers pixel by pixel, summing squared differences that a shared helper
 * turns into decibels, or keeping the largest alpha difference.
 */
#include "engine/gfx/ImageMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// No error, or nothing counted, gives 99 and so avoids dividing by zero. A mean squared error of 1
// gives 10 * log10(65025), about 48.1 dB.
double ToPsnr(double sse, double count) {
    if (count <= 0 || sse <= 0) return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 * count / sse);
}
}  // namespace

double ImageMetrics::RgbPsnr(const uint8_t* reference, const uint8_t* test, size_t pixels, bool visibleOnly) {
    double sse = 0, count = 0;
    for (size_t i = 0; i < pixels; ++i) {
        if (visibleOnly && reference[i * 4 + 3] == 0) continue;
        for (int c = 0; c < 3; ++c) {
            double d = static_cast<double>(reference[i * 4 + c]) - test[i * 4 + c];
            sse += d * d;
        }
        // Counts channel samples, not pixels, to match the three squares just added; skipped
        // pixels add to neither sum.
        count += 3;
    }
    return ToPsnr(sse, count);
}

double ImageMetrics::AlphaPsnr(const uint8_t* reference, const uint8_t* test, size_t pixels) {
    double sse = 0;
    for (size_t i = 0; i < pixels; ++i) {
        double d = static_cast<double>(reference[i * 4 + 3]) - test[i * 4 + 3];
        sse += d * d;
    }
    return ToPsnr(sse, static_cast<double>(pixels));
}

int ImageMetrics::MaxAlphaError(const uint8_t* reference, const uint8_t* test, size_t pixels) {
    int worst = 0;
    for (size_t i = 0; i < pixels; ++i) worst = std::max(worst, std::abs(reference[i * 4 + 3] - test[i * 4 + 3]));
    return worst;
}

}  // namespace engine
