#pragma once
// Sprites the app draws for itself at start-up (no downloaded art): white shapes with
// soft edges, tinted by the image colour. Rounded shapes are nine-sliced, so they keep
// their corners at any size. Made once per run and shared.
#include "engine/ui/Sprite.h"

namespace app::theme {

/// A rounded rectangle with corners of `radius` canvas units.
engine::ui::SpriteRef RoundedSprite(float radius);
/// A fully rounded bar: ends are half circles for rects PILL_HEIGHT tall.
engine::ui::SpriteRef PillSprite();
/// The same shapes filled with a colour (for images whose states swap sprites).
engine::ui::SpriteRef RoundedSprite(float radius, engine::Color fill);
engine::ui::SpriteRef PillSprite(engine::Color fill);
/// A filled circle (keep its rect square).
engine::ui::SpriteRef CircleSprite();
/// A soft drop shadow for a rounded rectangle of `radius`; place it `blur` units
/// larger than the shape on every side.
engine::ui::SpriteRef ShadowSprite(float radius, float blur);
/// A ring (circle outline), for the selected marks.
engine::ui::SpriteRef RingSprite();

}  // namespace app::theme
