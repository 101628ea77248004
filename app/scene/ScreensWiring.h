#pragma once
// Builds the screens into the panel frames and wires the navigation and the list
// builder to them (the scene's references).
#include "app/scene/ActionsScreen.h"
#include "app/scene/DetailPages.h"
#include "app/scene/PanelFrame.h"
#include "app/scene/Screens.h"

#include <array>

namespace app {
class LoadingScreenSource;
class PanelsAndBtns;
class SceneController;
class ServersController;
}  // namespace app

namespace app::SkinMaker {
class PanelSkinMakerController;
}

namespace app::scene {

struct ScreensScene {
    std::array<BtnReselectGroup*, GROUP_COUNT> GroupButtons{};
    ListScreen List;
    engine::ui::Button* BtnMenu = nullptr;
    engine::ui::Button* BtnBackServers = nullptr;
    engine::GameObject* ServerDescription = nullptr;
    engine::ui::ScrollRect* ServersList = nullptr;
    SkinMaker::PanelSkinMakerController* SkinMaker = nullptr;
    DetailPages Details;
    ActionScreens Actions;
};

ScreensScene BuildScreens(engine::GameObject& canvas, const PanelFrames& frames);
/// The list screen's views, the card templates and the cards the icon refresh reaches.
void WireLists(SceneController& controller, const ListScreen& list);
/// Creates PanelsAndBtns under `systems` with every screen's references set from
/// `screens` (the one wiring step), then lets it start, which wires their buttons.
PanelsAndBtns& WireNavigation(engine::GameObject& systems, engine::GameObject& canvas, const PanelFrames& frames,
                              const ScreensScene& screens, SceneController& controller, ServersController& servers,
                              LoadingScreenSource& busy);

}  // namespace app::scene
