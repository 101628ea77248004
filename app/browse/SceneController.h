#pragma once
// SceneController: owns the catalog for the run. Its first frame plays the start-up
// screen, obtains the storage token and requests the catalog files; each file that lands
// is dispatched by its JSON id. Favourites are flushed when focus is lost and at the end.
#include "app/catalog/Catalog.h"
#include "app/catalog/CatalogProbe.h"
#include "app/catalog/ContentParser.h"
#include "app/catalog/IconCard.h"
#include "app/catalog/KeptCatalog.h"
#include "app/catalog/NamesJson.h"
#include "app/textures/TextureCache.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Texture;
namespace ui {
class Button;
}
}  // namespace engine
namespace engine::ui {
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine::ui

namespace app {

class AddonsScreenController;
class Downloader;
class LoadingScreen;
class LoadingScreenSource;
class ModAllData;
class ServersController;

class SceneController : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    /// Names the live controller's downloader to the cards.
    SceneController();

    /// The live controller, from its first frame on.
    static SceneController* Instance;
    /// Shared cache of decoded images by storage-relative path; created once per run.
    static std::map<std::string, engine::Ref<engine::Texture>>& DicReadyTexture();

    // Scene references.
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<LoadingScreenSource> loadingScreenSource;
    engine::Ref<Downloader> downloader;
    engine::Ref<ServersController> serversController;
    engine::Ref<AddonsScreenController> addonsScreenController;
    engine::Ref<engine::GameObject> noClickBeforeLoadContent;
    std::vector<std::string> stringNamesDirectoryForExists;
    NamesJson allNamesJson;
    /// On the click blocker: the message shown when the content file could not be
    /// fetched, and its button that asks for the failed catalog files again.
    engine::Ref<engine::GameObject> catalogRetryMessage;
    engine::Ref<engine::ui::Button> btnRetryLoad;
    /// On the same message: hides the blocker so that what needs no catalog stays reachable.
    engine::Ref<engine::ui::Button> btnContinueOffline;
    /// The banners of the list screens, shown while the catalog is offline.
    struct OfflineBannerRefs {
        engine::Ref<engine::GameObject> Banner;
        engine::Ref<engine::ui::Text> Message;
        engine::Ref<engine::ui::Button> Retry;
    };
    std::vector<OfflineBannerRefs> offlineBanners;
    /// The kept copies live here, under the cache root.
    static constexpr const char* KEPT_FOLDER = ".kept";
    /// Longest wait between two checks for a regained connection while offline.
    static constexpr double RECONNECT_CAP_SECONDS = 60.0;

    // Catalog state: the records and their lists.
    Catalog Items;
    /// The item of the open detail page (or the randomizer's pick); null before any.
    ModContentData* CurrentModContentData = nullptr;
    std::string URLPathToContent, URLPathToServers, URLPathToCraftguide, URLPathToWallpapers, URLPathToAddonMaker,
        URLPathToNamesJson;
    std::string LocalPathToContent, LocalPathToServers, LocalPathToCraftguide, LocalPathToWallpapers,
        LocalPathToAddonMaker, LocalPathToNamesJson;

    /// Which JSON ids have been handled, in arrival order (for automation and tests).
    const std::vector<int>& HandledJsonIds() const { return _handledJsonIds; }
    bool ClickBlockerShown() const;

    /// Reads the content file into the catalog; hides the click blocker when it parsed.
    ParseOutcome ParseContent(const std::string& localPathToContent);

    /// Whether the catalog is offline: a catalog file could not be fetched at the last try.
    bool Offline() const { return _offline; }
    /// Where each catalog file in use came from and when, by storage path.
    const CatalogSources& Sources() const { return _sources; }

    /// Handler of the downloader's file-landed event (icons and images).
    void OnDownloaderDownloadEnd(const std::string& localPathToMode, const std::string& filePathFromJson, bool isIcon,
                                 bool isExportToGallery);

    /// Catalog files whose download failed for good and that have not been asked for again.
    const std::vector<int>& FailedJsonIds() const { return _failedJsonIds; }
    /// The "Retry" button's action: gets a token if there is none, then requests every
    /// failed catalog file again. Does nothing while nothing has failed.
    void RetryLoadContents();
    // The list screen (list building).
    /// Builds one card for an item under a parent; set in the scene.
    using CardTemplate = std::function<engine::GameObject&(engine::GameObject& parent, ModContentData& item)>;
    engine::Ref<engine::ui::ScrollRect> scrollViewModsMaps, scrollViewSkins;
    engine::Ref<engine::GameObject> parentCloneMod, parentCloneSkins;
    CardTemplate modMapCardTemplate, skinCardTemplate, wallpaperCardTemplate;

    /// The content list of a group (0 mods, 1 maps, 2 skins, 4 servers, 6 textures,
    /// 7 seeds, 8 wallpapers), the list itself; null for any other id.
    ItemList* WitchListNeedById(int idList);
    /// Stops a list build under way and builds the cards of `initList` on the list
    /// screen across frames, appending each to the navigation's CurrentListModData.
    void InitListAll(const ItemList& initList, bool isSkin, bool isWallpapers);
    /// The list screen's cards rebuilt from `initList` in this frame (a fresh catalog):
    /// as many cards as were made, the item at the top kept there where it still is,
    /// the rest built across frames as InitListAll does. (SceneControllerFreshList.cpp)
    void RebuildListInPlace(const ItemList& initList, bool isSkin, bool isWallpapers);
    /// The list the last InitListAll was given.
    const ItemList& LastInitList() const { return _lastInitList; }
    /// Whether a list build is under way.
    bool ListRoutineRunning() const { return IsRunningListRoutine(); }
    /// Builds up to 9 cards of `initList` in the detail page's strip, one a frame.
    engine::Routine InitSkinRecommendationList(ItemList initList);
    /// Fills the detail page with the card's item and opens it (panel 2 for a skin, else 1).
    void OnContentInstanceButtonClicked(ModAllData& card, bool isSkin);
    /// The same for an item whose card may not exist (yet, or any more).
    void OnContentInstanceButtonClicked(ModContentData& item, bool isSkin);
    /// Stores the card's item's favourite mark; rebuilds the list while "Favorites" shows.
    void OnContentInstanceToggleFavorite(ModAllData& card, bool newIsOn);
    /// The same for the item itself: the detail page's heart, which outlives the card.
    void OnContentInstanceToggleFavorite(ModContentData& item, bool newIsOn);
    /// The skins of the item's subgroup, in catalog order, without the item itself.
    ItemList GetOtherSkinsOfSameSubgroup(const ModContentData& item) const;

    // The detail pages (panel 1: mods, maps, textures, seeds, wallpapers; panel 2: skins).
    CardTemplate recommendationCardTemplate;
    engine::Ref<engine::GameObject> parentRecommendationSkins;
    engine::Ref<engine::ui::Text> textTitleDescriptionMod, textContentDescriptionMod, textTitleDescriptionSkins;
    engine::Ref<engine::ui::RectTransform> transDescriptionScrollRect;
    engine::Ref<engine::ui::RawImage> imageDescriptionSkins;
    engine::Ref<engine::ui::Toggle> descriptionToggleFavoriteMods, descriptionToggleFavoriteSkins;
    /// The root canvas's scaler (its match is set to 1 on a detail page).
    std::function<void(float)> setUiScaleMatch;
    /// Builds the detail page's pictures for an item; set by the image carousel (the
    /// page opens without pictures while it is unset).
    std::function<void(ModContentData&)> BuildDetailImages;
    /// Cards of the recommendation strip.
    std::vector<engine::Ref<engine::GameObject>> TempListRecommendation;
    /// Set only while one card click is handled.
    bool OneClickContent = false;
    static constexpr int RECOMMENDATION_COUNT = 9;
    static constexpr float PREVIEW_GROW_SECONDS = 0.25f;
    // Icons and images (the texture cache, its loaders and the refresh after a download).
    engine::Ref<engine::GameObject> messageSkinSavedInGallery;
    /// Local paths of icon downloads whose end was handled; handled once per run.
    std::vector<std::string> AlreadyLoadIcon;
    /// Set by the screens that show cards: the group shown now (-1: none), the cards of
    /// the main list and of the servers list.
    struct ShownCardLists {
        std::function<int()> CurrentGroupId;
        std::function<std::vector<IconCard*>()> MainListCards;
        std::function<std::vector<IconCard*>()> ServerCards;
    } ShownCards;

    /// A ready-texture file into the cache (LoadTextures::LoadLocalTexture).
    static engine::Task<engine::Ref<engine::Texture>> LoadLocalTexture(std::string path);
    /// A wallpaper into the cache; null when cached already or missing.
    static engine::Task<engine::Ref<engine::Texture>> LoadTexture(std::string path);
    /// Asks the downloader for the file unless its local copy exists.
    void LoadFile(const std::string& filePathFromJson, bool loadIcon);
    /// Loads the landed icon once and shows it on every card of the shown lists with it.
    engine::Task<> CheckAllListToSetTexture(std::string filePathFromJson);
    /// A uniformly drawn skin; null when the catalog has none.
    ModContentData* GetRandomSkins();

    std::string TypeName() const override { return "SceneController"; }

protected:
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnDestroyed() override;

private:
    engine::Routine FirstFrame();
    void StartLoadContents();
    void EndLoadJsons(int idJson);
    void ParseWallpapers();

    void WireRetry();
    void OnJsonFailed(int idJson);
    void RequestJson(int idJson);
    engine::Routine RetryRoutine(std::vector<int> ids);

    // The last good catalog (SceneControllerOffline.cpp).
    KeptCatalog& Kept();
    const std::string& StoragePathOf(int idJson) const;
    const std::string& LocalPathOf(int idJson) const;
    std::string KeptRevision(int idJson);
    /// Reads the local copy of catalog file `idJson` into the app; false (logged) when unusable.
    [[nodiscard]] bool ApplyJson(int idJson);
    /// A fresh network copy of a file already applied this run: the catalog is rebuilt.
    bool SwapIn(int idJson);
    void RebuildCatalog();
    void KeepFetched(int idJson, const std::string& revision);
    /// Applies the kept copy of `idJson`; false when none is usable (a damaged one is set aside).
    bool UseKept(int idJson);
    void OnJsonUnchanged(int idJson);
    void ForgetFailure(int idJson);
    void UpdateOffline();
    void ShowOfflineBanners();
    void ScheduleReconnect();
    engine::Routine ReconnectRoutine();
    void ContinueOffline();

    bool IsRunningListRoutine() const;
    engine::Routine InitListRoutine(ItemList initList, bool isSkin, bool isWallpapers);

    void WireCard(ModAllData& card, bool isSkin);
    void ShowSkinPreview(engine::Ref<engine::Texture> texture, const std::string& path);
    engine::Task<> LoadSkinPreview(ModContentData* item, std::string path, bool mayDownload);

    engine::RoutineHandle _listRoutine;
    TextureUse _previewUse;
    ItemList _lastInitList;
    engine::Connection _endContent;
    engine::Connection _failContent;
    engine::Connection _unchangedContent;
    std::vector<int> _failedJsonIds;
    std::unique_ptr<KeptCatalog> _kept;
    std::vector<int> _appliedJsonIds;
    CatalogSources _sources;
    bool _offline = false;
    int _reconnectAttempt = 0;
    engine::RoutineHandle _reconnect;
    /// Catalogs replaced by a fresh one; cards made from them may still show their records.
    std::vector<std::unique_ptr<Catalog>> _retiredCatalogs;
    engine::Connection _downloadEnd;
    std::vector<int> _handledJsonIds;
};

}  // namespace app
