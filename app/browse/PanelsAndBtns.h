#pragma once
// PanelsAndBtns: the one controller of the screen structure. Exactly one panel of
// screenFrame.panelsById shows at a time; the group buttons choose a group (and its screen), the
// subgroup buttons filter the list screen, back and menu buttons lead home. It owns the
// cards the list screen shows (CurrentListModData).
#include "app/browse/ListMessages.h"
#include "app/browse/NavigationRefs.h"
#include "app/browse/ScreenIds.h"
#include "app/catalog/Catalog.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

class BtnsReselectSubGroup;

class PanelsAndBtns : public engine::Component {
public:
    static constexpr int LIST_PANEL = panels::LIST;
    static constexpr int MENU_PANEL = panels::MENU;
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

    using SubGroupTemplate = ListScreenRefs::SubGroupTemplate;

    // Scene references, by screen (NavigationRefs.h).
    ScreenFrameRefs screenFrame;
    ListScreenRefs listScreen;
    SearchBarRefs searchBar;
    ServersScreenRefs serversScreen;
    DetailPagesRefs detailPages;
    DownloadQuestionRefs downloadQuestion;
    RandomizerScreenRefs randomizerScreen;
    NavigationControllerRefs controllers;

    /// Hooks of the screens that fill themselves when opened: the servers list (group 4),
    /// the help page (group 12) and the commands page (group 10).
    std::function<void()> serversInitList, faqPanelInit, commandsPanelInit;
    /// The skin maker (group 3) opens on its saved skins.
    std::function<void()> skinMakerInit;
    /// Asked before the menu button leaves the screen shown: true to go now; false when
    /// the screen asks the user first and calls `proceed` if the user lets it go.
    std::function<bool(std::function<void()> proceed)> askBeforeMenu;

    // Navigation state.
    int IDCurrentGroup = 0;
    int IDCurrentSubGroup = 0;
    /// Cards of the list screen; the list builder appends, ClearMainList destroys them.
    std::vector<engine::Ref<engine::GameObject>> CurrentListModData;

    bool IsGroupSkins() const { return IDCurrentGroup == groups::SKINS; }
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


    /// The catalog was replaced by a fresh one whose current group had
    /// `oldSubGroupNames` before: the subgroup, its bar and the list on screen follow it,
    /// keeping the search text and the place in the list. (PanelsAndBtnsFresh.cpp)
    void TakeFreshCatalog(const NameList& oldSubGroupNames);

    void OnGroupClicked(int group);
    void OnSubGroupClicked(int subGroup);
    void SetListenerToBtnSubGroup(BtnsReselectSubGroup& button, int subGroup);

    // Item actions: download, install, export, the randomizer (PanelsAndBtnsActions.cpp).
    std::string seedsButtonText = "Copy seed", wallpapersButtonText = "Save to gallery";
    /// The download question as it reads for a download and for a skin's export.
    std::string downloadQuestionText = "Download this item? It is saved on this device.";
    std::string exportQuestionText = "Save this skin to your pictures?";
    /// The skin maker's StartEditFromRandomizer(texture); the texture passes to it.
    std::function<void(engine::Ref<engine::Texture>)> startEditFromRandomizer;
    /// Album of the user's pictures that an exported skin is saved into.
    std::string skinsAlbum = "Blockshelf Skins";
    static constexpr const char* WALLPAPERS_ALBUM = "Minecraft Wallpapers";

    std::string URLDownload;
    std::string LocalPathToMode;
    int32_t XBtnDownloadId = 0;
    bool IsExportToGallery = false;
    bool IsIcon = false;
    ModContentData* ModContentDataRandomizer = nullptr;

    void OnDownloadButtonClicked(int buttonIndex);
    void SetTextInstallToDownloadBtn(int i, bool isInstall);
    static void InstallMode(const std::string& localPathToMode);
    void OnDownloaderRandomizer(const std::string& shortPath);
    /// The skin pack name of a skin's storage path: the part before the first ".png",
    /// after "skins/source/", reduced to its file-name part; without "skins/source/",
    /// the file name without its extension.
    static std::string SkinPackName(const std::string& urlDownload);
    /// The texture on the randomizer's model (null before the first pick has landed).
    engine::Texture* RandomizerTexture() const;
    bool RandomizerModelShown() const;
    /// The storage path of the skin now on the randomizer's model.
    const std::string& RandomizerShownPath() const { return _randomizerShownPath; }
    /// The question's text, "" while it is hidden.
    std::string PopupQuestion() const;
    /// The folder an exported skin goes to, as the user knows it ("Pictures/Blockshelf Skins").
    std::string SkinsFolderShown() const;
    bool PopupShown() const;
    bool OverlayShown() const;
    // Search (PanelsAndBtnsSearch.cpp).
    /// Rebuilds the list screen from the search text; runs on every text change.
    void InitSearchFromCurrentList();
    void OnOpenSearchClicked();
    void OnSearchBackgroundClicked();
    void OnSearchCrossClicked();
    /// Closes search whole (also Escape): text cleared, field hidden, the subgroup's list back.
    void OnCancelSearchClicked();
    /// After a search in a narrower subgroup found nothing: the same text over "All".
    void SearchAll();
    /// The suggestions' lower edge in units under the list content's top (0: none shown);
    /// the list views start below it.
    void SetSuggestionsBottom(float units);
    /// What the list screen shows now, for its placeholder and its empty line.
    ListContext CurrentListContext() const;

    std::string TypeName() const override { return "PanelsAndBtns"; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AddListenerToBts();
    /// Wires the action buttons, the popup and the randomizer (PanelsAndBtnsActions.cpp).
    void WireActions();
    void AddSearchListeners();
    void OnMenuClicked();
    void OnBackFromServers();
    void RebuildSubGroupButtons(int group);
    void SetListTop(float upperOffset);
    void ApplyListTops();
    void UpdateSearchPlaceholder();
    /// The list screen's title from the group's entry of textAllGroup.
    void ShowGroupTitle(int group);

    void OnDownloadYes();
    void OnDownloadNo();
    void ShowOverlay(bool on);
    void ShowPopup(bool on);
    void ReadyQuestion(bool exportSkin);
    void SaveWallpaper(const ModContentData& item);
    [[nodiscard]] bool SaveSkinToGallery(const std::string& localPath, const std::string& urlPath);
    /// Builds the current skin's pack and hands it to the game; a failure is told.
    void InstallSkinPack();
    /// The label of `button` back to Download, the overlay hidden, a toast naming the item.
    void DownloadFailed(int button, const std::string& itemName);
    /// False (the file set aside, the failure told) when a downloaded file is damaged.
    bool DownloadedSound(const std::string& localPath, bool skin, int button, const std::string& itemName);
    void ShowSkinSavedMessage();
    void StartRandomizer();
    void RestartRandomizer();
    void BackFromRandomizer();
    void EditFromRandomizer();
    void EditDetailSkin();
    void SetRandomizerTexture(engine::Ref<engine::Texture> texture, const std::string& path);

    float _listTop = LIST_TOP_WITH_SUBGROUPS, _suggestionsBottom = 0;
    std::optional<float> _skinsListTop;  // as the scene set it
    engine::Connection _randomizerEnd;
    engine::Ref<engine::Texture> _randomizerTexture;
    std::string _randomizerShownPath;
};

}  // namespace app
