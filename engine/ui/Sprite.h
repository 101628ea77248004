#pragma once
// Sprite: a named region of a texture, shared by handle between images.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

struct Sprite {
    Ref<Texture> Source;
    UiRect Region;  // texture pixels, y = 0 the bottom row
    std::string Name;
    Vec2 Pivot{0.5f, 0.5f};
    /// Nine-slice insets in texture pixels (left, bottom, right, top): the corners keep
    /// their size and the edges and centre stretch. All zero draws the region whole.
    struct Insets {
        float Left = 0, Bottom = 0, Right = 0, Top = 0;
        bool Any() const { return Left > 0 || Bottom > 0 || Right > 0 || Top > 0; }
    } Border;
    /// Texture pixels per canvas unit for the sliced corners.
    float PixelsPerUnit = 1;

    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(Ref<Texture> texture, std::string name, Vec2 pivot = {0.5f, 0.5f});
    Vec2 NativeSize() const { return {Region.w, Region.h}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline std::shared_ptr<Sprite> Sprite::FromTexture(Ref<Texture> texture, std::string name, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    if (Texture* t = texture.Get()) s->Region = {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    s->Source = texture;
    s->Name = std::move(name);
    s->Pivot = pivot;
    return s;
}

}  // namespace engine::ui
