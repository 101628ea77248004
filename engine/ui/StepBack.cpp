/*
 * Finds the highest-ranked mark whose control is interactable, not fully transparent and reachable
 * on screen, then sends a pointer down and up at the point found.
 */
#include "engine/ui/StepBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool PressStepBack(UiSystem& ui) {
    ui.UpdateCanvases();
    Selectable* best = nullptr;
    Vec2 at;
    int bestRank = -1;
    for (StepBack* mark : ui.GetScene().Root().GetComponentsInChildren<StepBack>()) {
        // On a tie the mark found first stays, and the starting -1 lets MENU (0) in. The rank
        // rises only after the other tests pass, so an unreachable dialog button does not shut out
        // a page's back.
        if (!mark->IsAlive() || !mark->IsLive() || mark->Rank <= bestRank) continue;
        auto* control = mark->Owner().GetComponent<Selectable>();
        if (!control || !control->IsInteractable() || CanvasGroup::EffectiveAlpha(mark->Owner()) <= 0) continue;
        // Reachable as under a finger: on screen and under no dialog.
        const std::optional<Vec2> point = ReachablePoint(ui, mark->Owner(), VisibleScreenRect(ui, mark->Owner()));
        if (!point) continue;
        best = control;
        at = *point;
        bestRank = mark->Rank;
    }
    if (!best) return false;
    ui.Events().PointerDown(at, EventSystem::KEYBOARD_POINTER);
    ui.Events().PointerUp(at, EventSystem::KEYBOARD_POINTER);
    return true;
}

}  // namespace engine::ui
