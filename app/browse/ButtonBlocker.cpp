#include "app/browse/ButtonBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace app {

int ButtonBlocker::_blockedCount = 0;

void ButtonBlocker::OnCreated() {
    engine::ui::Button* button = Owner().GetComponent<engine::ui::Button>();
    if (!button) return;
    engine::Ref<ButtonBlocker> self(this);
    button->AddListener([self] {
        // The click may hide this screen first; a routine cannot start on a hidden object.
        if (ButtonBlocker* b = self.Get(); b && b->Owner().ActiveInHierarchy()) b->StartRoutine(b->Block());
    });
}

engine::Routine ButtonBlocker::Block() {
    SetBlocking(true);
    co_await engine::WaitSeconds{BLOCK_SECONDS};
    SetBlocking(false);
}

void ButtonBlocker::SetBlocking(bool on) {
    if (on != _blocking) _blockedCount += on ? 1 : -1;
    _blocking = on;
    if (engine::ui::Button* button = Owner().GetComponent<engine::ui::Button>()) button->SetInteractable(!on);
}

void ButtonBlocker::OnDisabled() {
    // Deactivation also ends the waiting routine, so undo the block here.
    if (_blocking) SetBlocking(false);
}

void ButtonBlocker::OnDestroyed() {
    if (_blocking) _blockedCount -= 1;
    _blocking = false;
}

}  // namespace app
