#pragma once
// The window's title names the screen shown ("Blockshelf - Skin maker") and marks
// unsaved paint with " *".
namespace app {
class PanelsAndBtns;
class SavedSkinsController;
}

namespace app::scene {

void WireWindowTitle(PanelsAndBtns& navigation, SavedSkinsController& saved);

}  // namespace app::scene
