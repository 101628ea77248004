/*
 * Drives the catalog from start-up to shutdown. The first-frame routine waits for the loading
 * animation and the token, then subscribes to the downloader and requests the catalog files by id.
 * Each landed file is applied, or swapped in when its id was applied before, and a first copy that
 * can't be read gives way to the kept one. Parsing the content file also opens the second path:
 * landed icons are loaded into the texture cache and then set on the cards that show them.
 * Settings are saved on losing focus and on destruction.
 */
#include "app/browse/SceneController.h"

#include "app/addonmaker/AddonsScreenController.h"
#include "app/browse/LoadingScreen.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/cards/CardIconSource.h"
#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/ContentParser.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/KeptCatalog.h"
#include "app/catalog/Local.h"
#include "app/catalog/ServersParser.h"
#include "app/catalog/WallpapersParser.h"
#include "app/remote/Downloader.h"
#include "app/remote/DropboxHelper.h"
#include "app/servers/ServersController.h"
#include "app/textures/LoadTextures.h"
#include "app/textures/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <filesystem>

namespace app {

SceneController* SceneController::Instance = nullptr;

SceneController::SceneController() {
    // The lambda captures nothing and reads Instance at each call, so cards get null before the
    // first frame and after the controller is destroyed, and it can stay installed beyond this
    // object's life.
    CardIconSource::current = []() -> Downloader* { return Instance ? Instance->downloader.Get() : nullptr; };
}

std::map<std::string, engine::Ref<engine::Texture>>& SceneController::DicReadyTexture() {
    return TextureCache::Entries();
}

void SceneController::OnStart() {
    // Wired outside FirstFrame, which ends early when there is no loading screen.
    WireRetry();
    StartRoutine(FirstFrame());
}

engine::Routine SceneController::FirstFrame() {
    GetScene().Clock().SetTargetFrameRate(TARGET_FRAME_RATE);
    Instance = this;
    const std::string& root = Local::Path();
    if (!engine::Files::DirectoryExists(root)) engine::Files::CreateDirectory(root);

    // A controller put together without its loading screen (a bench, a test of the lists)
    // has no start-up to run: said plainly instead of failing on the missing reference.
    if (!loadingScreen) {
        engine::Log::Warning("No loading screen: the catalog start-up is not run");
        co_return;
    }
    engine::RoutineHandle loading = StartRoutine(loadingScreen->StartAnimLoading());
    auto& routines = GetScene().Routines();
    // Polls by handle until the animation routine has stopped running; only then is the token
    // asked for.
    engine::WaitUntil loadingEnded{[&routines, loading] { return !routines.IsRunning(loading); }};
    co_await loadingEnded;

    engine::Task<> token = DropboxHelper::Initialize();
    token.Observe();  // a failed token request does not stop the start-up
    engine::WaitUntil tokenDone{[token] { return token.IsCompleted(); }};
    co_await tokenDone;

    StartLoadContents();
}

// Local paths are plain concatenation, so the separator has to come from the root or from the
// path: "/data/" and "a/b.json" give "/data/a/b.json".
void SceneController::StartLoadContents() {
    const std::string& root = Local::Path();
    auto assign = [&root](const std::string& path, std::string& url, std::string& local) {
        url = path;
        local = root + path;
    };
    assign(allNamesJson.modsMapsSkinsTextureSeeds, URLPathToContent, LocalPathToContent);
    assign(allNamesJson.servers, URLPathToServers, LocalPathToServers);
    assign(allNamesJson.craftGuide, URLPathToCraftguide, LocalPathToCraftguide);
    assign(allNamesJson.wallpapers, URLPathToWallpapers, LocalPathToWallpapers);
    assign(allNamesJson.addonMakerContent, URLPathToAddonMaker, LocalPathToAddonMaker);
    assign(allNamesJson.names, URLPathToNamesJson, LocalPathToNamesJson);

    // The three subscriptions come before the requests, so an answer raised while RequestJson is
    // still running finds its handler.
    _endContent = downloader->DownloadEndContent.Subscribe([this](int id) { EndLoadJsons(id); });
    _failContent = downloader->DownloadFailContent.Subscribe([this](int id) { OnJsonFailed(id); });
    _unchangedContent = downloader->DownloadUnchangedContent.Subscribe([this](int id) { OnJsonUnchanged(id); });
    // Ids 2 and 5 are not requested here; should either land, EndLoadJsons records and logs it and
    // goes no further.
    for (int id : {0, 1, 3, 4, 6}) RequestJson(id);
}

void SceneController::EndLoadJsons(int idJson) {
    // Recorded on each arrival, before any parsing, so a repeated id appears here twice and an
    // unusable file is listed too.
    _handledJsonIds.push_back(idJson);
    switch (idJson) {
    case 0: engine::Log::Info("Content file arrived: {}", URLPathToContent); break;
    case 1: engine::Log::Info("Servers file arrived: {}", URLPathToServers); break;
    case 2: engine::Log::Info("Craft guide file arrived"); return;
    case 3: engine::Log::Info("Wallpapers file arrived: {}", URLPathToWallpapers); break;
    case 5: engine::Log::Info("Seeds file arrived"); return;
    case 6: engine::Log::Info("Names file arrived: {}", URLPathToNamesJson); break;
    default: break;
    }
    ForgetFailure(idJson);
    // An id applied earlier in the run means the catalog already holds that file's data. If id 1
    // lands twice, the first arrival goes through ApplyJson and is added to the applied ids; the
    // second goes through SwapIn and is not added again. When a swap fails, neither branch below
    // runs.
    const bool swap = std::find(_appliedJsonIds.begin(), _appliedJsonIds.end(), idJson) != _appliedJsonIds.end();
    const bool applied = swap ? SwapIn(idJson) : ApplyJson(idJson);
    if (applied) {
        if (!swap) _appliedJsonIds.push_back(idJson);
        // Reached only for a file that was applied, so a damaged download is not recorded as the
        // last good copy.
        KeepFetched(idJson, downloader->RevisionOf(idJson));
    } else if (!swap && idJson != 0) {
        // A damaged network copy: the kept one serves (the content parse may have
        // appended part of the file, so it is not read twice).
        UseKept(idJson);
    }
    UpdateOffline();
}

void SceneController::ParseWallpapers() {
    WallpapersContent content = WallpapersParser::ReadFile(LocalPathToWallpapers);
    WallpapersParser::AddToCatalog(content, Items, engine::Runtime::Current().Settings());
}

// The parser writes straight into Items. Parsed and Empty both lift the click blocker, but only
// Parsed subscribes to landed files, so icon and image downloads are not handled here until there
// is content.
ParseOutcome SceneController::ParseContent(const std::string& localPathToContent) {
    ContentParser parser(Items, engine::Runtime::Current().Settings(), stringNamesDirectoryForExists);
    const ParseOutcome outcome = parser.ParseContent(localPathToContent);
    switch (outcome) {
    case ParseOutcome::Parsed:
        _downloadEnd = downloader->DownloadEndHandler.Subscribe(
            [this](std::string local, std::string path, bool isIcon, bool toGallery) {
                OnDownloaderDownloadEnd(local, path, isIcon, toGallery);
            });
        if (noClickBeforeLoadContent) noClickBeforeLoadContent->SetActive(false);
        break;
    case ParseOutcome::Empty:
        if (noClickBeforeLoadContent) noClickBeforeLoadContent->SetActive(false);
        break;
    case ParseOutcome::Failed: break;  // logged by the parser; the blocker stays
    }
    return outcome;
}

void SceneController::OnDownloaderDownloadEnd(const std::string& localPathToMode, const std::string& filePathFromJson,
                                              bool isIcon, bool isExportToGallery) {
    // The first end of an icon returns before the loading source is touched. A later end for the
    // same local path skips the refresh and carries on below.
    if (isIcon && std::find(AlreadyLoadIcon.begin(), AlreadyLoadIcon.end(), localPathToMode) == AlreadyLoadIcon.end()) {
        AlreadyLoadIcon.push_back(localPathToMode);
        engine::Task<> refresh = CheckAllListToSetTexture(filePathFromJson);
        refresh.Observe();  // a failed refresh ends quietly
        return;
    }
    if (isExportToGallery) {
        // Stops every tween of the scene, including the hide still pending from an earlier save.
        // With saves 1.5 seconds apart, that hide would otherwise close the second message after
        // 0.5 seconds.
        GetScene().Tweens().KillAll();
        if (messageSkinSavedInGallery) {
            messageSkinSavedInGallery->SetActive(true);
            // The delayed call holds a reference to the message rather than to this controller,
            // and checks it again because the object may be gone two seconds later.
            engine::Ref<engine::GameObject> message = messageSkinSavedInGallery;
            GetScene().Tweens().DelayedCall(2.0f, [message] {
                if (engine::GameObject* m = message.Get()) m->SetActive(false);
            });
        }
    }
    if (loadingScreenSource) loadingScreenSource->Owner().SetActive(false);
}

engine::Task<engine::Ref<engine::Texture>> SceneController::LoadLocalTexture(std::string path) {
    return LoadTextures::LoadLocalTexture(std::move(path));
}

engine::Task<engine::Ref<engine::Texture>> SceneController::LoadTexture(std::string path) {
    return LoadTextures::LoadWallpaper(std::move(path));
}

void SceneController::LoadFile(const std::string& filePathFromJson, bool loadIcon) {
    const std::string local = Local::Path() + filePathFromJson;
    // Presence alone decides; neither the age nor the content of the local copy is compared.
    if (engine::Files::Exists(local)) {
        engine::Log::Warning("{} is already here; nothing to download", filePathFromJson);
        return;
    }
    downloader->DownloadFile(filePathFromJson, local, filePathFromJson, loadIcon, false);
}

// Works in two phases: load the texture for the matching items, then set it on the cards. The path
// is taken by value because the coroutine outlives the caller's string across its awaits.
engine::Task<> SceneController::CheckAllListToSetTexture(std::string filePathFromJson) {
    // With no screen registered the group is -1, which has no list, and the refresh ends here.
    const int group = ShownCards.CurrentGroupId ? ShownCards.CurrentGroupId() : -1;
    ItemList* list = WitchListNeedById(group);
    if (!list) co_return;
    auto showsPath = [&filePathFromJson](const ModContentData* item) {
        return item && item->UrlPathIcon && *item->UrlPathIcon == filePathFromJson;
    };
    // A separate list of matches, so a change to the group's list during the awaits does not
    // disturb the loop. The servers are searched only when the shown group has no match.
    ItemList items;
    for (ModContentData* item : *list)
        if (showsPath(item)) items.push_back(item);
    if (items.empty() && serversController)
        for (ModContentData* item : serversController->allObjList)
            if (showsPath(item)) items.push_back(item);

    for (ModContentData* item : items) {
        engine::Task<engine::Ref<engine::Texture>> load =
            item->IsWallpapers ? LoadTexture(filePathFromJson) : LoadLocalTexture(filePathFromJson);
        // Awaited one at a time, so when two items share an icon the second load starts after the
        // first has finished.
        engine::Ref<engine::Texture> loaded = co_await load;
        // Only the cache keeps what the loaders make; a second copy of a cached path
        // would otherwise live, unowned, for the rest of the run.
        TextureCache::DropResult(filePathFromJson, loaded);
    }

    // Gathered after the last await: card pointers taken earlier could belong to cards destroyed
    // while the routine was suspended. Nothing suspends between here and TrySetImage.
    std::vector<IconCard*> cards;
    auto collect = [&](const std::function<std::vector<IconCard*>()>& source) {
        if (!source) return;
        for (IconCard* card : source())
            if (card && showsPath(card->IconItem())) cards.push_back(card);
    };
    collect(ShownCards.MainListCards);
    if (cards.empty()) collect(ShownCards.ServerCards);
    for (IconCard* card : cards) card->TrySetImage();
}

ModContentData* SceneController::GetRandomSkins() {
    const ItemList& skins = Items.SkinsList;
    if (skins.empty()) return nullptr;  // the randomizer then has nothing to show
    // The upper bound has to be exclusive: with 3 skins the valid indexes are 0 to 2, and a drawn
    // 3 would read past the end.
    const int r = engine::Runtime::Current().Random().Range(0, static_cast<int>(skins.size()));
    return skins[static_cast<size_t>(r)];
}

bool SceneController::ClickBlockerShown() const {
    // Also false when no blocker is assigned.
    return noClickBeforeLoadContent && noClickBeforeLoadContent->ActiveSelf();
}

void SceneController::OnFocus(bool focused) {
    // Flushes only what the store already holds; copying the marks from the items is left to
    // OnDestroyed.
    if (!focused) engine::Runtime::Current().Settings().Save();
}

void SceneController::OnDestroyed() {
    engine::SettingsStore& settings = engine::Runtime::Current().Settings();
    // Marks are written into the store before Save, or they would miss the final flush.
    for (ModContentData* item : Items.AllObjList) Favorites::Write(settings, *item);
    settings.Save();
    // Cleared only if it still points here, so a controller that has since taken over stays
    // reachable.
    if (Instance == this) Instance = nullptr;
}

}  // namespace app
