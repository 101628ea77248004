/*
 * Recomputes the canvas scale from the screen size on enabling and on each frame, so a resize
 * needs no event.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    // Blending logarithms makes opposite ratios cancel: a screen twice as wide and half as tall
    // gives 1 and -1, so weight 0.5 yields scale 1.
    return std::exp2(Lerp(lw, lh, match));
}

float CanvasScaler::EffectiveMatch() const {
    const Vec2 screen = UiSystem::Of(GetScene()).ScreenSize();
    return LandscapeMatch >= 0 && screen.x > screen.y ? LandscapeMatch : _match;
}

void CanvasScaler::Apply() {
    if (auto* canvas = Owner().GetComponent<Canvas>())
        canvas->ApplyScale(ScaleFor(UiSystem::Of(GetScene()).ScreenSize(), _reference, EffectiveMatch()));
}

}  // namespace engine::ui
