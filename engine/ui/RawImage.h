#pragma once
// RawImage: a texture (whole or a UV sub-rect) tinted by the colour; with no texture
// or a destroyed one, a plain rect of the colour. It fills its rect, or keeps the
// picture's shape inside it (letterboxed, centred); pixel art is point-sampled at whole
// multiples of its pixels where the rect allows.
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

enum class RawImageFit {
    Stretch,  // the picture fills the rect, whatever its shape
    Contain,  // the picture keeps its shape, as large as fits, centred
};

class RawImage : public Graphic {
public:
    Ref<Texture> GetTexture() const { return _texture; }
    void SetTexture(Ref<Texture> texture, std::string name = {}) { _texture = texture; _textureName = std::move(name); }
    /// For automation and logs; empty unless given.
    const std::string& TextureName() const { return _textureName; }
    UiRect UvRect() const { return _uv; }
    void SetUvRect(UiRect uv) { _uv = uv; }
    RawImageFit Fit() const { return _fit; }
    void SetFit(RawImageFit fit) { _fit = fit; }
    bool PixelArt() const { return _pixelArt; }
    /// Point-sampled, and with Contain a whole number of screen pixels per picture pixel
    /// whenever the rect holds the picture at least at its own size.
    void SetPixelArt(bool on) { _pixelArt = on; }
    /// The picture's own size in texture pixels (its UV sub-rect), zero without a texture.
    Vec2 PictureSize() const;
    /// The local rect the picture is drawn in, for `pixelsPerUnit` screen pixels a unit.
    UiRect DrawnRect(float pixelsPerUnit) const;

    void Draw(DrawContext& ctx) const override;
    std::string TypeName() const override { return "RawImage"; }

private:
    Ref<Texture> _texture;
    std::string _textureName;
    UiRect _uv{0, 0, 1, 1};
    RawImageFit _fit = RawImageFit::Stretch;
    bool _pixelArt = false;
};

}  // namespace engine::ui
