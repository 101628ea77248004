#pragma once
// A decoded picture as the codecs hand it over: 8-bit channels, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int Width = 0;
    int Height = 0;
    int Channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> Pixels;
};

/// Result of a decode: the image, or an error text for the log.
struct [[nodiscard]] DecodeResult {
    bool Ok = false;
    std::string Error;
    DecodedImage Image;
};

}  // namespace engine
