/*
 * Shows a picture whole and picks point sampling when its longer side is at most 256, so 256 x 100
 * qualifies and 257 x 10 does not.
 */
#include "app/look/TrueShapePicture.h"

#include "engine/gfx/Texture.h"
#include "engine/ui/RawImage.h"

#include <algorithm>

namespace app::theme {

bool IsPixelArt(const engine::Texture& texture) {
    return std::max(texture.Width(), texture.Height()) <= PIXEL_ART_MAX_SIDE;
}

void ShowInTrueShape(engine::ui::RawImage& image, bool photo) {
    image.SetFit(engine::ui::RawImageFit::Contain);
    const engine::Texture* texture = image.GetTexture().Get();
    image.SetPixelArt(!photo && texture && IsPixelArt(*texture));
}

}  // namespace app::theme
