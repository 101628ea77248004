/*
 * Keeps a colour and a depth buffer of equal size, wipes them between drawings and copies pixel
 * rects out to textures. Clear and the drawing code share a drawn rect: writers report what they
 * touched through MarkDrawn, and the next Clear to the same colour wipes only that. Pixels written
 * without a report would survive such a Clear.
 */
#include "engine/render3d/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::render3d {

RenderTarget::RenderTarget(int width, int height, int /*depthBits*/) { Resize(width, height); }

void RenderTarget::Resize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture::MAX_SIDE || height > Texture::MAX_SIDE)
        throw std::invalid_argument("render target size out of range");
    _width = width;
    _height = height;
    size_t n = static_cast<size_t>(width) * height;
    _color.assign(n, Color32{});
    _depth.assign(n, 0.0f);
    // The buffers now hold Color32{} rather than _cleared, and the drawn rect belongs to the old
    // size, so the next Clear has to fill everything.
    _clean = false;
}

void RenderTarget::Clear(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    const Color32 fill{b(c.r), b(c.g), b(c.b), b(c.a)};
    if (_clean && fill == _cleared) {
        // MarkDrawn does not clamp, so the rect is cut to the target here; with nothing drawn the
        // lower bounds exceed the upper ones and the loop does not run.
        int x0 = std::max(_dx0, 0), x1 = std::min(_dx1, _width - 1), y0 = std::max(_dy0, 0), y1 = std::min(_dy1, _height - 1);
        for (int y = y0; y <= y1 && x0 <= x1; ++y) {
            size_t at = static_cast<size_t>(y) * _width + x0;
            std::fill_n(_color.begin() + static_cast<ptrdiff_t>(at), x1 - x0 + 1, fill);
            std::fill_n(_depth.begin() + static_cast<ptrdiff_t>(at), x1 - x0 + 1, 0.0f);
        }
    } else {
        std::fill(_color.begin(), _color.end(), fill);
        std::fill(_depth.begin(), _depth.end(), 0.0f);
    }
    _cleared = fill;
    _clean = true;
    // An inverted rect is the empty state: a first MarkDrawn(2, 3, 5, 6) takes min and max against
    // it and yields exactly that rect.
    _dx0 = _dy0 = std::numeric_limits<int>::max();
    _dx1 = _dy1 = -1;
}

// Leaves the drawn rect alone, since the colours in it still need wiping by the next Clear.
void RenderTarget::ClearDepth() { std::fill(_depth.begin(), _depth.end(), 0.0f); }

void RenderTarget::ReadPixels(int x, int y, int w, int h, Texture& into, int dx, int dy) const {
    if (into.Format() != TextureFormat::RGBA32) throw TextureError("ReadPixels needs an RGBA32 texture");
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > _width || y + h > _height)
        throw TextureError("ReadPixels: rect outside the render target");
    if (dx < 0 || dy < 0 || dx + w > into.Width() || dy + h > into.Height())
        throw TextureError("ReadPixels: rect outside the texture");
    if (x == 0 && y == 0 && w == _width && h == _height && w == into.Width() && h == into.Height()) {
        into.SetPixels32(_color);
        return;
    }
    std::vector<Color32> block(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        std::copy_n(_color.begin() + static_cast<ptrdiff_t>(y + row) * _width + x, w, block.begin() + static_cast<ptrdiff_t>(row) * w);
    into.SetPixels32(dx, dy, w, h, block);
}

}  // namespace engine::render3d
