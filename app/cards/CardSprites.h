#pragma once
// The few shapes the cards draw, made once per run from a formula (no image files):
// a heart for the favourite toggle and a ring for the loading spinner.
#include "engine/ui/Sprite.h"

namespace app::cards {

engine::ui::SpriteRef HeartSprite();
engine::ui::SpriteRef RingSprite();

}  // namespace app::cards
