/*
 * Switches pages, hiding the remembered one before showing the next, so reopening the current page
 * leaves it visible.
 */
#include "app/names/NameRootScreen.h"

#include "engine/core/GameObject.h"

namespace app {

void NameRootScreen::OpenScreen(const engine::Ref<engine::GameObject>& screen) {
    if (engine::GameObject* before = _current.Get()) before->SetActive(false);
    if (engine::GameObject* next = screen.Get()) next->SetActive(true);
    _current = screen;
}

}  // namespace app
