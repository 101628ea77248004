#pragma once
// The colour choices beside the palette square: the colours used last, the colours the
// skin is made of, and the hex text a user types.
#include "engine/gfx/Color32.h"

#include <optional>
#include <string_view>
#include <vector>

namespace app::SkinMaker {

/// The last colours used, newest first, each once.
class RecentColors {
public:
    static constexpr size_t MAX_COUNT = 8;
    void Use(engine::Color32 c);
    const std::vector<engine::Color32>& Colors() const { return _colors; }

private:
    std::vector<engine::Color32> _colors;
};

/// Up to `max` opaque colours of the skin, the most used first (ties in RGB order).
std::vector<engine::Color32> SkinPalette(const std::vector<engine::Color32>& pixels, size_t max = 16);

/// "RGB", "RRGGBB" or "RRGGBBAA" in hex digits, with or without a leading "#" and
/// spaces around; nothing for anything else. Three digits stand for doubled ones.
std::optional<engine::Color32> ParseHexColor(std::string_view text);

}  // namespace app::SkinMaker
