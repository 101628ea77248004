#pragma once
// An off-screen RGBA colour buffer with a depth buffer, row 0 at the bottom like
// textures, so reading it into a texture is a straight copy.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Color32.h"
#include "engine/gfx/Texture.h"

namespace engine::render3d {

class RenderTarget {
public:
    /// `depthBits` is accepted for the callers' sake; depth is always kept as 32-bit
    /// float reciprocal distance. Throws std::invalid_argument for a side below 1.
    RenderTarget(int width, int height, int depthBits = 16);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// New size; contents are cleared.
    void Resize(int width, int height);

    /// Clears colour and depth. Only the area drawn since the last clear to the same
    /// colour is touched (the rest is still clear).
    void Clear(Color color);
    /// Clears only the depth buffer (all of it).
    void ClearDepth();
    /// Whoever writes through ColorData / DepthData reports the pixel rect it touched
    /// (inclusive bounds), so the next Clear knows what to wipe.
    void MarkDrawn(int x0, int y0, int x1, int y1) {
        _dx0 = std::min(_dx0, x0), _dy0 = std::min(_dy0, y0), _dx1 = std::max(_dx1, x1), _dy1 = std::max(_dy1, y1);
    }

    const std::vector<Color32>& Colors() const { return _color; }
    Color32 Pixel(int x, int y) const { return _color[static_cast<size_t>(y) * _width + x]; }
    Color32* ColorData() { return _color.data(); }
    float* DepthData() { return _depth.data(); }

    /// Copies the rect (x, y, w, h) of this target to (dx, dy) of an uncompressed RGBA
    /// texture's CPU copy; the caller applies. Throws TextureError for a rect outside
    /// either side or a texture that is not RGBA32.
    void ReadPixels(int x, int y, int w, int h, Texture& into, int dx, int dy) const;
    /// Whole target into a texture of the same size.
    void ReadPixels(Texture& into) const { ReadPixels(0, 0, _width, _height, into, 0, 0); }

private:
    int _width = 0, _height = 0;
    std::vector<Color32> _color;
    std::vector<float> _depth;
    Color32 _cleared{};
    bool _clean = false;                      // all outside the drawn rect holds _cleared, depth 0
    int _dx0 = 0, _dy0 = 0, _dx1 = -1, _dy1 = -1;  // drawn since the last clear
};

}  // namespace engine::render3d
