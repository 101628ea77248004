/*
 * Finds the canvas scaler on enabling when none is held and keeps it, so that disabling writes its
 * weight to that same scaler without another search.
 */
#include "app/browse/ScalerMatchController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace app {

void ScalerMatchController::OnEnabled() {
    if (!scaler) scaler = Owner().GetComponentInParent<engine::ui::CanvasScaler>();
    if (engine::ui::CanvasScaler* s = scaler.Get()) s->SetMatchWidthOrHeight(match);
}

void ScalerMatchController::OnDisabled() {
    if (!leaveMatch) return;
    if (engine::ui::CanvasScaler* s = scaler.Get()) s->SetMatchWidthOrHeight(*leaveMatch);
}

}  // namespace app
