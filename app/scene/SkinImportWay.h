#pragma once
// A PNG brought into the skin maker, dropped on the window (or by the automation
// "drop"): it opens in the editor as a new, unsaved skin; a picture that is no skin is
// refused with a toast that says why.
#include "engine/gfx/Color32.h"

#include <string>
#include <vector>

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

/// Shows the skin maker and, once its saved half is ready (two frames on), edits a copy
/// of `pixels` (row 0 at the bottom) as a new unsaved skin.
void OpenAsNewUnsavedSkin(std::vector<engine::Color32> pixels, int width, int height, SkinMaker::PanelSkinMakerController& editor,
                          SavedSkinsController& saved, PanelsAndBtns& navigation);

/// Opens the PNG at `path` in the editor (asking first when unsaved paint is open).
/// False, with the reason told, when the file is refused.
bool ImportSkinForEdit(const std::string& path, SkinMaker::PanelSkinMakerController& editor, SavedSkinsController& saved,
                       PanelsAndBtns& navigation);

}  // namespace app::scene
