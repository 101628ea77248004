#pragma once
// How every picture of a card or a page is shown: in its own shape, as large as its
// frame holds it (a frame of another shape letterboxes it, never crops or stretches it),
// and pixel art point-sampled at whole screen pixels per picture pixel where the frame
// allows, never smoothed into blur.
namespace engine {
class Texture;
}
namespace engine::ui {
class RawImage;
}

namespace app::theme {

/// A picture no larger than this on its long side is pixel art (icons, skins, shots of
/// pixel worlds at their own size).
constexpr int PIXEL_ART_MAX_SIDE = 256;

bool IsPixelArt(const engine::Texture& texture);

/// Fits `image`'s texture so; a photo (a wallpaper) is smoothed whatever its size.
void ShowInTrueShape(engine::ui::RawImage& image, bool photo);

}  // namespace app::theme
