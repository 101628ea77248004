#pragma once
// PanelsAndBtns: the one controller of the screen structure. Exactly one panel of
// panelsById shows at a time; the group buttons choose a group (and its screen), the
// subgroup buttons filter the list screen, back and menu buttons lead home. It owns the
// cards the list screen shows (CurrentListModData).
#include <functional>
#include <string>
#include <vector>

#include "app/core/Catalog.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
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
class SceneController;
class ServersController;

class PanelsAndBtns : public engine::Component {
public:
    static constexpr int LIST_PANEL = 0;
    static constexpr int MENU_PANEL = 10;
    static constexpr float MATCH_LISTS = 0.2f;
    static constexpr float MATCH_DETAILS = 1.0f;
    /// Upper offset of the mods and maps list view with and without the subgroup bar:
    /// 485 and 280 units under the panel's top, measured here from the top of the
    /// panel's content, which starts under its 170-unit title bar.
    static constexpr float TITLE_BAR_HEIGHT = 170;
    static constexpr float LIST_TOP_WITH_SUBGROUPS = -485 + TITLE_BAR_HEIGHT;
    static constexpr float LIST_TOP_WITHOUT_SUBGROUPS = -280 + TITLE_BAR_HEIGHT;

    /// The live instance, from its creation on.
    static PanelsAndBtns* Default;

    using SubGroupTemplate = std::function<BtnsReselectSubGroup&(engine::GameObject& parent)>;

    // Scene references.
    std::vector<engine::Ref<engine::GameObject>> panelsById;
    std::vector<engine::Ref<BtnReselectGroup>> btnsReselectsGroup;      // index = group id
    std::vector<engine::Ref<BtnsReselectSubGroup>> btnsReselectsSubGroup;  // three fixed, then per group
    std::vector<engine::Ref<engine::ui::Button>> btnsBack;
    std::vector<engine::Ref<engine::ui::Text>> textAllGroup;  // group titles, by group id
    engine::Ref<engine::ui::Text> textTitleGroup;
    engine::Ref<engine::ui::Button> btnMenu;
    engine::Ref<engine::ui::Button> btnBackServers;
    engine::Ref<engine::GameObject> serverDescription;
    engine::Ref<engine::ui::ScrollRect> scrollRectModsMaps, scrollRectSkins, skinsScrollRectRecomendation,
        scrollRectServers, scrollRectSubGroups;
    SubGroupTemplate subGroupButtonTemplate;
    engine::Ref<SceneController> sceneController;
    engine::Ref<ServersController> serversController;
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    // The search bar (its behaviour comes with search).
    engine::Ref<engine::ui::Button> btnOpenSearch, btnCancelSearch;
    engine::Ref<engine::GameObject> searchBackground;
    engine::Ref<engine::ui::InputField> inputFieldSearch;
    engine::Ref<engine::ui::Text> textSearchPlaceholder;
    /// Hooks of the screens that fill themselves when opened: the servers list (group 4),
    /// the help page (group 12) and the commands page (group 10).
    std::function<void()> serversInitList, faqPanelInit, commandsPanelInit;
    /// The skin maker (group 3) opens on its saved skins.
    std::function<void()> skinMakerInit;

    // Navigation state.
    int IDCurrentGroup = 0;
    int IDCurrentSubGroup = 0;
    /// Cards of the list screen; the list builder appends, ClearMainList destroys them.
    std::vector<engine::Ref<engine::GameObject>> CurrentListModData;

    bool IsGroupSkins() const { return IDCurrentGroup == 2; }
    bool IsGroupSeeds() const { return IDCurrentGroup == 7; }
    bool IsGroupWallpapers() const { return IDCurrentGroup == 8; }
    engine::ui::Button* ButtonMenu() const;

    void SetActivePanelById(int i);
    void SetActiveSelectBtnGroupById(int i);
    void SetActiveSelectBtnSubGroupById(int i);
    void ClearMainList();
    void BtnBack();
    /// The scene controller's list for IDCurrentGroup; empty for groups without one.
    ItemList GetCurrentContentList() const;
    NameList GetSubGroupNamesById(int group) const;
    /// GetCurrentContentList() filtered by IDCurrentSubGroup. Wallpapers have no subgroup
    /// names: a named subgroup left over from another group gives the whole list.
    ItemList GetCurrentSubCategoryContentList() const;
    /// The root canvas's match between width (0) and height (1).
    void SetUiScaleMatch(float match);
    float UiScaleMatch() const;

    /// The index of the shown panel (-1 when none).
    int ShownPanel() const;

    void OnGroupClicked(int group);
    void OnSubGroupClicked(int subGroup);
    void SetListenerToBtnSubGroup(BtnsReselectSubGroup& button, int subGroup);

    std::string TypeName() const override { return "PanelsAndBtns"; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AddListenerToBts();
    void OnMenuClicked();
    void OnBackFromServers();
    void RebuildSubGroupButtons(int group);
    void SetListTop(float upperOffset);
};

}  // namespace app
