#pragma once
// The texels of a straight line between two texels, so a brush drag whose samples lie
// far apart (a fast pointer, few motion events) paints without gaps.
#include <vector>

namespace app::SkinMaker {

struct Texel {
    int x = 0, y = 0;
    bool operator==(const Texel&) const = default;
};

/// From `from` to `to`, both included, each texel touching the one before at a side or
/// a corner (one texel per step along the longer axis).
std::vector<Texel> TexelLine(Texel from, Texel to);

}  // namespace app::SkinMaker
