/*
 * Applies a scaling weight when enabled and can put the previous one back when disabled.
 */
#include "app/screens/ScalerMatchController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace app {

void ScalerMatchController::OnEnabled() {
    if (!scaler) scaler = Owner().GetComponentInParent<engine::ui::CanvasScaler>();
    engine::ui::CanvasScaler* s = scaler.Get();
    if (!s) return;
    // Must be read before the next line overwrites it, or disabling would restore `match` itself.
    if (restore) initialScale = s->MatchWidthOrHeight();
    s->SetMatchWidthOrHeight(match);
}

void ScalerMatchController::OnDisabled() {
    if (!restore) return;
    if (engine::ui::CanvasScaler* s = scaler.Get()) s->SetMatchWidthOrHeight(initialScale);
}

}  // namespace app
