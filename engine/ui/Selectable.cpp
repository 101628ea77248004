/*
 * Turns pointer presses and hovering into two flags and recomputes the target graphic's tint from
 * them, with pressed winning over hovered and plain white as the rest state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return _interactable && IsLive() && CanvasGroup::AllowsInteraction(Owner()); }

namespace {
constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1};
constexpr Color HOVER_TINT{0.9f, 0.9f, 0.9f, 1};
}

void Selectable::ApplyTint() {
    Graphic* g = _target.Get();
    if (!g) return;
    if (_pressed) g->SetStateTint(PRESSED_TINT);
    else if (_hovered && IsInteractable()) g->SetStateTint(HOVER_TINT);
    else g->SetStateTint(Color::White());
}

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed;
    ApplyTint();
}

void Selectable::SetHovered(bool hovered) {
    _hovered = hovered;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerData&) { SetPressed(IsInteractable()); }
void Selectable::OnPointerUp(PointerData&) { SetPressed(false); }
void Selectable::OnDisabled() {
    // Cleared before SetPressed, which recomputes the tint from both flags, so the graphic is
    // tinted with neither left set.
    _hovered = false;
    SetPressed(false);
}

}  // namespace engine::ui
