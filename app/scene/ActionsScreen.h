#pragma once
// The item actions in the scene: the detail pages' "ActionBar" buttons, the download
// question, the skin-saved message, the randomizer screen (panel 5) and the skin maker's
// way into it. Wires them to the navigation (PanelsAndBtns::WireActions).
#include "app/scene/PanelFrame.h"

namespace engine {
class AutomationDriver;
class GameObject;
}  // namespace engine

namespace app {
class LoadingScreenSource;
class PanelsAndBtns;
class SceneController;
}  // namespace app

namespace app::scene {

void BuildActions(engine::GameObject& canvas, const PanelFrames& frames, PanelsAndBtns& nav, SceneController& controller,
                  LoadingScreenSource& busy);

/// The "actions" probe and the "openitem" command (docs/automation.md).
void RegisterActionsAutomation(engine::AutomationDriver& driver, PanelsAndBtns& nav, SceneController& controller);

}  // namespace app::scene
