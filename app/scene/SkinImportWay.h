#pragma once
// A PNG brought into the skin maker, dropped on the window (or by the automation
// "drop"): it opens in the editor as a new, unsaved skin; a picture that is no skin is
// refused with a toast that says why.
#include <string>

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

/// Takes window drops; with automation also registers "drop" ({"path": P}).
void WireSkinImport(SkinMaker::PanelSkinMakerController& editor, SavedSkinsController& saved, PanelsAndBtns& navigation,
                    engine::AutomationDriver* automation);

/// Opens the PNG at `path` in the editor (asking first when unsaved paint is open).
/// False, with the reason told, when the file is refused.
bool ImportSkinForEdit(const std::string& path, SkinMaker::PanelSkinMakerController& editor, SavedSkinsController& saved,
                       PanelsAndBtns& navigation);

}  // namespace app::scene
