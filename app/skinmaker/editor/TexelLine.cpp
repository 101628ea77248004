/*
 * Steps from one texel to the other with integer arithmetic, keeping a running error that decides
 * which axis advances.
 */
#include "app/skinmaker/editor/TexelLine.h"

#include <algorithm>
#include <cstdlib>

namespace app::SkinMaker {

std::vector<Texel> TexelLine(Texel from, Texel to) {
    // Bresenham's line, in whole texels.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    std::vector<Texel> out;
    out.reserve(static_cast<size_t>(std::max(dx, -dy)) + 1);
    // dy is held negative. From (0,0) to (3,1) the error starts at 3 − 1 = 2 and the texels are
    // (0,0), (1,0), (2,1), (3,1).
    int error = dx + dy;
    for (Texel t = from;;) {
        out.push_back(t);
        if (t == to) break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            t.x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            t.y += sy;
        }
    }
    return out;
}

}  // namespace app::SkinMaker
