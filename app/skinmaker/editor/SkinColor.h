#pragma once
// Colour arithmetic of the editor: 8-bit pixels, hue/saturation/value, the palette
// square's colour at a point and the six-digit hex text.
#include "engine/core/Math.h"
#include "engine/gfx/Color32.h"

#include <string>

namespace app::SkinMaker {

engine::Color32 ToColor32(engine::Color c);
engine::Color ToColor(engine::Color32 c);

struct Hsv {
    float h = 0, s = 0, v = 0;  // each 0..1
};
Hsv RgbToHsv(engine::Color c);
/// Alpha 1.
engine::Color HsvToRgb(Hsv hsv);

/// Red, green and blue as six upper-case hex digits, no "#", alpha left out.
std::string HexOf(engine::Color c);

/// The palette square at `local` (origin its lower-left corner, units of `size`):
/// left edge the hue's grey, right edge the hue, bottom black. x is held to 0..1 of
/// the width; y is not limited.
engine::Color PaletteColorAt(engine::Color hue, engine::Vec2 local, engine::Vec2 size);

}  // namespace app::SkinMaker
