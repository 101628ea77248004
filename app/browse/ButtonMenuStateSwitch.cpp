/*
 * Shows or hides the shared menu button for a panel; without a PanelsAndBtns instance or a menu
 * button, nothing happens.
 */
#include "app/browse/ButtonMenuStateSwitch.h"

#include "app/browse/PanelsAndBtns.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

void ButtonMenuStateSwitch::ApplyAction(ActionType action) {
    if (action == ActionType::None || !PanelsAndBtns::Default) return;
    if (engine::ui::Button* menu = PanelsAndBtns::Default->ButtonMenu()) menu->Owner().SetActive(action == ActionType::Enable);
}

}  // namespace app
