#pragma once
// The app's keyboard: Escape (and the mouse's back button) steps back one step, through
// the marked back controls (a dialog's No or Cancel, search's cancel, a page's back, the
// menu button); typing on a list opens its search with the text; Ctrl+F opens search.
namespace engine {
class GameObject;
}
namespace app {
class PanelsAndBtns;
}

namespace app::scene {

/// `canvas` is the app's root canvas; call once every screen is built.
void WireAppKeys(engine::GameObject& canvas, PanelsAndBtns& navigation);

}  // namespace app::scene
