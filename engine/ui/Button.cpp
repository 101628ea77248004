#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Invoke() {
    auto listeners = _listeners;  // a listener may add or remove listeners
    for (auto& fn : listeners) fn();
}

void Button::OnPointerClick(PointerData&) {
    if (IsInteractable()) Invoke();
}

}  // namespace engine::ui
