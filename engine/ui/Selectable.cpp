#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return _interactable && IsLive() && CanvasGroup::AllowsInteraction(Owner()); }

namespace {
constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1};
}

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed;
    if (Graphic* g = _target.Get()) g->SetStateTint(pressed ? PRESSED_TINT : Color::White());
}

void Selectable::OnPointerDown(PointerData&) { SetPressed(IsInteractable()); }
void Selectable::OnPointerUp(PointerData&) { SetPressed(false); }
void Selectable::OnDisabled() { SetPressed(false); }

}  // namespace engine::ui
