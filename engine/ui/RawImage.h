#pragma once
// RawImage: a texture (whole or a UV sub-rect) tinted by the colour; with no texture
// or a destroyed one, a plain rect of the colour.
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    Ref<Texture> GetTexture() const { return _texture; }
    void SetTexture(Ref<Texture> texture, std::string name = {}) { _texture = texture; _textureName = std::move(name); }
    /// For automation and logs; empty unless given.
    const std::string& TextureName() const { return _textureName; }
    UiRect UvRect() const { return _uv; }
    void SetUvRect(UiRect uv) { _uv = uv; }

    void Draw(DrawContext& ctx) const override;
    std::string TypeName() const override { return "RawImage"; }

private:
    Ref<Texture> _texture;
    std::string _textureName;
    UiRect _uv{0, 0, 1, 1};
};

}  // namespace engine::ui
