#pragma once
// Puts the skin maker's two halves together: the editor and the saved skins.
namespace engine {
class AutomationDriver;
}
namespace app {
class PanelsAndBtns;
class SavedSkinsController;
}
namespace app::SkinMaker {
class PanelSkinMakerController;
}

namespace app::scene {

/// With automation, also registers "paintskin" (sets pixels of the skin being edited).
void JoinSkinMakerHalves(SkinMaker::PanelSkinMakerController& editor, SavedSkinsController& saved,
                         engine::AutomationDriver* automation);

/// The randomizer's entry sits beside "New skin" on the saved list, which hides while a
/// skin is edited.
void PlaceRandomizerEntry(SavedSkinsController& saved, PanelsAndBtns& navigation);

}  // namespace app::scene
