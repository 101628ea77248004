#pragma once
// Which pictures the skin editor takes: the game's skin layouts are 64 wide and 64 or 32
// high, and high-resolution skins scale both sides by 2, 4 or 8. Anything else (a photo,
// a 8192 x 8192 picture) would only cost memory and paint nowhere sensible.
#include <cstdint>
#include <optional>
#include <vector>

namespace app::SkinSize {

constexpr int BASE_WIDTH = 64;
constexpr int MAX_SCALE = 8;

/// Width 64, 128, 256 or 512, and height equal to the width or half of it.
bool IsSkinSize(int width, int height);

struct Size {
    int Width = 0, Height = 0;
};
/// The size a PNG's header declares, without decoding it; none when it is not a PNG.
std::optional<Size> PngSize(const std::vector<uint8_t>& bytes);

}  // namespace app::SkinSize
