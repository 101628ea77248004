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

/// Every way into the editor goes through the saved half (the randomizer's and a skin
/// page's Edit included), and every way out of the skin maker (the menu button, closing
/// the window, quitting) asks first when there is unsaved paint.
void WireSkinMakerWaysInAndOut(SavedSkinsController& saved, PanelsAndBtns& navigation);

}  // namespace app::scene
