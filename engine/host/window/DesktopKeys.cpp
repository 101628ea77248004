#include "engine/host/window/DesktopKeys.h"

#include "engine/host/QuitGuard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Connection InstallDesktopKeys(ui::UiSystem& ui) {
    ui::UiSystem* system = &ui;
    return ui.Events().KeyPressed.Subscribe([system](ui::KeyPress& key) {
        if (key.Handled) return;
        const ui::KeyMods ctrl{.Ctrl = true};
        if (key.Is("Q", ctrl) || key.Is("W", ctrl)) {
            key.Handled = true;
            // As the close button: the guard may hold the quit back and confirm it later.
            if (QuitGuard::Ask()) QuitGuard::Confirm();
        } else if (key.Is("F11")) {
            key.Handled = true;
            system->SetFullscreen(!system->Fullscreen());
        }
    });
}

}  // namespace engine
