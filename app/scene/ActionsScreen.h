#pragma once
// The item actions in the scene: the detail pages' "ActionBar" buttons, the download
// question, the skin-saved message, the randomizer screen (panel 5) and the skin maker's
// way into it, as the navigation's references to them.
#include "app/browse/NavigationRefs.h"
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

struct ActionScreens {
    DetailPagesRefs DetailPages;  // without the recommendations, which the detail pages hold
    DownloadQuestionRefs DownloadQuestion;
    RandomizerScreenRefs RandomizerScreen;
};

/// Builds them before the navigation exists; WireNavigation hands the references over.
ActionScreens BuildActions(engine::GameObject& canvas, const PanelFrames& frames, SceneController& controller,
                           LoadingScreenSource& busy);

/// The "actions" probe and the "openitem" command (docs/automation.md).
void RegisterActionsAutomation(engine::AutomationDriver& driver, PanelsAndBtns& nav, SceneController& controller);

}  // namespace app::scene
