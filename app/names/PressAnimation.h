#pragma once
// The press animation of tappable lines and buttons: down to 0.9 in 0.1 s, then back to
// 1 in 0.25 s with an overshooting ease-out.
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

/// Stops `running` and starts the animation on `rect`; returns the new first step.
void PlayPressAnimation(engine::ui::RectTransform& rect, engine::TweenHandle& running);

}  // namespace app
