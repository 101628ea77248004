#pragma once
// The skin maker screen in panel 4's "Content": a start view (the saved skins' place,
// with "New skin") and the drawing screen: the model large in the middle, the name and
// save row, tools, sizes, colour, layer, undo and redo, and the palette pop-up.
namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasScaler;
}

namespace app::SkinMaker {
class PanelSkinMakerController;
}

namespace app::scene {

/// Builds the screen under `content` and its controller on it.
SkinMaker::PanelSkinMakerController& BuildSkinMakerScreen(engine::GameObject& content, engine::ui::CanvasScaler* scaler);

}  // namespace app::scene
