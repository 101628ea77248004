#pragma once
// Puts the skin maker's two halves together: the editor and the saved skins.
namespace engine {
class AutomationDriver;
}
namespace app {
class SavedSkinsController;
}
namespace app::SkinMaker {
class PanelSkinMakerController;
}

namespace app::scene {

/// With automation, also registers "paintskin" (sets pixels of the skin being edited).
void JoinSkinMakerHalves(SkinMaker::PanelSkinMakerController& editor, SavedSkinsController& saved,
                         engine::AutomationDriver* automation);

}  // namespace app::scene
