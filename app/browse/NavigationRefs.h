#pragma once
// The scene references of PanelsAndBtns, one small struct per screen. The scene fills them
// all in one wiring step before the navigation starts; starting, it wires their buttons.
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasScaler;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace app {

class BtnReselectGroup;
class BtnsReselectSubGroup;
class LoadingScreenSource;
class SceneController;
class SeedLine;
class ServersController;

/// What every screen shares: the panels (one shows at a time), the menu's group buttons
/// and their titles, the back buttons, the menu button and the root canvas's scaler.
struct ScreenFrameRefs {
    std::vector<engine::Ref<engine::GameObject>> panelsById;
    std::vector<engine::Ref<BtnReselectGroup>> btnsReselectsGroup;  // index = group id
    std::vector<engine::Ref<engine::ui::Button>> btnsBack;
    std::vector<engine::Ref<engine::ui::Text>> textAllGroup;  // group titles, by group id
    engine::Ref<engine::ui::Button> btnMenu;
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
};

/// The list screen: its title, the subgroup bar and its buttons, the two list views.
struct ListScreenRefs {
    using SubGroupTemplate = std::function<BtnsReselectSubGroup&(engine::GameObject& parent)>;

    engine::Ref<engine::ui::Text> textTitleGroup;
    std::vector<engine::Ref<BtnsReselectSubGroup>> btnsReselectsSubGroup;  // three fixed, then per group
    SubGroupTemplate subGroupButtonTemplate;
    engine::Ref<engine::ui::ScrollRect> scrollRectModsMaps, scrollRectSkins, scrollRectSubGroups;
};

/// The list screen's search bar.
struct SearchBarRefs {
    engine::Ref<engine::ui::Button> btnOpenSearch, btnCancelSearch;
    engine::Ref<engine::GameObject> searchBackground;
    engine::Ref<engine::ui::InputField> inputFieldSearch;
    engine::Ref<engine::ui::Text> textSearchPlaceholder;
    /// The background behind the open field (a tap closes the bar) and the field's cross
    /// (clears the text, the bar stays open).
    engine::Ref<engine::ui::Button> bgForInputFieldSearch, searchCrossButton;
};

/// The servers page: its list, a server's description and the button that closes it.
struct ServersScreenRefs {
    engine::Ref<engine::ui::Button> btnBackServers;
    engine::Ref<engine::GameObject> serverDescription;
    engine::Ref<engine::ui::ScrollRect> scrollRectServers;
};

/// The detail pages: the action buttons (by the indices of `downloadbtns`, ScreenIds.h),
/// the seed shown on a seed's page, the recommendations under a skin, the skin's Edit.
struct DetailPagesRefs {
    std::vector<engine::Ref<engine::ui::Button>> btnsDownload;
    engine::Ref<SeedLine> seedLine;
    engine::Ref<engine::ui::ScrollRect> skinsScrollRectRecomendation;
    engine::Ref<engine::ui::Button> btnStartSkinMaker;
};

/// The question asked before a download or a skin's export.
struct DownloadQuestionRefs {
    engine::Ref<engine::GameObject> messageAreYouSureDownload;
    engine::Ref<engine::ui::Button> messageAreYouSureDownloadYes, messageAreYouSureDownloadNo;
};

/// The randomizer screen and the skin maker's button into it.
struct RandomizerScreenRefs {
    engine::Ref<engine::ui::Button> btnStartRandomizer, btnReStartRandomizer, btnBackRandomizer, btnGoToEditFromRandomizer;
    engine::Ref<engine::GameObject> imageLoading, imageRandomizer, randomizerEmpty;
    /// The model view; its parent holds the model.
    engine::Ref<engine::GameObject> skinAnimationMain;
    /// Dresses the model in a skin texture.
    std::function<void(engine::Ref<engine::Texture>)> setRandomizerSkin;
};

/// The components the navigation drives: the list builder, the servers page, the busy overlay.
struct NavigationControllerRefs {
    engine::Ref<SceneController> sceneController;
    engine::Ref<ServersController> serversController;
    engine::Ref<LoadingScreenSource> loadingScreenSource;
};

}  // namespace app
