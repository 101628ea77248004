#pragma once
// The frame every panel of panelsById shares: a background, a "TitleBar" with its
// "Title" text (and "BtnBack" where the panel has one), and a "Content" area under the
// title bar that the panel's screen fills.
#include "app/scene/SceneValues.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app::scene {

struct PanelFrame {
    engine::GameObject* Panel = nullptr;
    engine::GameObject* Content = nullptr;
    engine::ui::Text* Title = nullptr;
    engine::ui::Button* Back = nullptr;  // null where the panel has no back button
};

using PanelFrames = std::array<PanelFrame, PANEL_COUNT>;

/// Builds panel `index` (name, title and back button from SceneValues) under `panels`.
PanelFrame BuildPanelFrame(engine::GameObject& panels, int index);

/// The "Content" object of a built panel, for the screens that fill it.
engine::GameObject& PanelContent(const PanelFrames& frames, int panelIndex);

}  // namespace app::scene
