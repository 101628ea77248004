#pragma once
// "Edit" on the player lookup: the skin a lookup found opens in the skin maker as a new,
// unsaved skin (asking first when unsaved paint is open there).
namespace engine {
class GameObject;
}
namespace app {
class PanelsAndBtns;
class SavedSkinsController;
}
namespace app::SkinMaker {
class PanelSkinMakerController;
}

namespace app::scene {

/// Adds "BtnEditSkin" to the lookup screen's "Models" under `root`, shown while a skin
/// the editor can take is on the model.
void WireEditFoundSkins(engine::GameObject& root, SkinMaker::PanelSkinMakerController& editor, SavedSkinsController& saved,
                        PanelsAndBtns& navigation);

}  // namespace app::scene
