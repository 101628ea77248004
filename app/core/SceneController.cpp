/*
 * Brings the app from its first frame to a filled catalog. One routine prepares the local folder,
 * waits for the loading animation and then for the token request, and only after that are the
 * catalog files asked for. The downloader answers with a file number: EndLoadJsons uses it to pick
 * the parser or screen that takes the file, and OnJsonFailed collects it for a retry. The content
 * and wallpapers files both go into the shared Items, from which favorites are written back when
 * the controller is destroyed.
 */
#include "app/core/SceneController.h"

#include <filesystem>

#include "app/addonmaker/AddonsScreenController.h"
#include "app/core/AddonMakerContent.h"
#include "app/core/ContentParser.h"
#include "app/core/Favorites.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Local.h"
#include "app/core/ServersParser.h"
#include "app/core/WallpapersParser.h"
#include "app/remote/Downloader.h"
#include "app/remote/DropboxHelper.h"
#include "app/servers/ServersController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"

namespace app {

SceneController* SceneController::Instance = nullptr;

// The map is built on the first call and lasts until the program ends, so its entries outlive any
// single controller.
std::map<std::string, engine::Ref<engine::Texture>>& SceneController::DicReadyTexture() {
    static std::map<std::string, engine::Ref<engine::Texture>> cache;
    return cache;
}

void SceneController::OnStart() {
    WireRetry();
    StartRoutine(FirstFrame());
}

engine::Routine SceneController::FirstFrame() {
    GetScene().Clock().SetTargetFrameRate(TARGET_FRAME_RATE);
    // Set ahead of the first wait, so the instance can be reached while the loading animation
    // still plays.
    Instance = this;
    const std::string& root = Local::Path();
    if (!engine::Files::DirectoryExists(root)) engine::Files::CreateDirectory(root);

    engine::RoutineHandle loading = StartRoutine(loadingScreen->StartAnimLoading());
    auto& routines = GetScene().Routines();
    // The wait ends as soon as the animation's routine no longer runs, whether it finished or was
    // stopped. The handle is copied into the condition because it is polled over many frames.
    engine::WaitUntil loadingEnded{[&routines, loading] { return !routines.IsRunning(loading); }};
    co_await loadingEnded;

    engine::Task<> token = DropboxHelper::Initialize();
    token.Observe();  // a failed token request does not stop the start-up
    engine::WaitUntil tokenDone{[token] { return token.IsCompleted(); }};
    co_await tokenDone;

    StartLoadContents();
}

void SceneController::StartLoadContents() {
    const std::string& root = Local::Path();
    // Root and path are joined without a separator, so one of the two has to supply it. The bare
    // path is kept as the remote name.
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

    // Both subscriptions are in place before the first request, so an answer that comes at once is
    // still heard.
    _endContent = downloader->DownloadEndContent.Subscribe([this](int id) { EndLoadJsons(id); });
    _failContent = downloader->DownloadFailContent.Subscribe([this](int id) { OnJsonFailed(id); });
    // Numbers 2 and 5 are left out; RequestJson has no case for them.
    for (int id : {0, 1, 3, 4, 6}) RequestJson(id);
}

void SceneController::EndLoadJsons(int idJson) {
    // Noted before the work starts, so a file counts as handled even if its parser throws below.
    _handledJsonIds.push_back(idJson);
    switch (idJson) {
    case 0:
        engine::Log::Info("Content file arrived: {}", URLPathToContent);
        ParseContent(LocalPathToContent);
        break;
    case 1: {
        engine::Log::Info("Servers file arrived: {}", URLPathToServers);
        // Parsed into a local first: if ReadFile throws ContentError, the controller keeps the
        // servers it had.
        std::vector<ServersContent> servers = ServersParser::ReadFile(LocalPathToServers);
        serversController->Servers = std::move(servers);
        serversController->InitListModContentData();
        break;
    }
    case 2: engine::Log::Info("Craft guide file arrived"); break;
    case 3:
        engine::Log::Info("Wallpapers file arrived: {}", URLPathToWallpapers);
        ParseWallpapers();
        break;
    case 4:
        addonsScreenController->Init(AddonMakerContent::FromJson(engine::Files::ReadAllText(LocalPathToAddonMaker),
                                                                 URLPathToAddonMaker));
        break;
    case 5: engine::Log::Info("Seeds file arrived"); break;
    case 6: engine::Log::Info("Names file arrived: {}", URLPathToNamesJson); break;
    default: break;
    }
}

void SceneController::ParseWallpapers() {
    WallpapersContent content = WallpapersParser::ReadFile(LocalPathToWallpapers);
    WallpapersParser::AddToCatalog(content, Items, engine::Runtime::Current().Settings());
}

// The outcome decides both the click blocker and the listening for landed files. Only a parsed
// catalog subscribes to file downloads; an empty one lifts the blocker without subscribing.
void SceneController::ParseContent(const std::string& localPathToContent) {
    ContentParser parser(Items, engine::Runtime::Current().Settings(), stringNamesDirectoryForExists);
    switch (parser.ParseContent(localPathToContent)) {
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
}

void SceneController::OnDownloaderDownloadEnd(const std::string& localPathToMode, const std::string& filePathFromJson,
                                              bool isIcon, bool /*isExportToGallery*/) {
    // Cards and the icon cache take this up; until they exist the landing is only noted.
    engine::Log::Info("File landed: {} ({}){}", filePathFromJson, localPathToMode, isIcon ? " [icon]" : "");
}

// Also false when no blocker is set, and then OnJsonFailed does not show the retry message.
bool SceneController::ClickBlockerShown() const {
    return noClickBeforeLoadContent && noClickBeforeLoadContent->ActiveSelf();
}

void SceneController::OnFocus(bool focused) {
    // A mobile system may end an app in the background without notice, so settings are saved when
    // focus goes.
    if (!focused) engine::Runtime::Current().Settings().Save();
}

void SceneController::OnDestroyed() {
    engine::SettingsStore& settings = engine::Runtime::Current().Settings();
    // Favorites go into the settings before Save, so that one save carries them all.
    for (ModContentData* item : Items.AllObjList) Favorites::Write(settings, *item);
    settings.Save();
    // Cleared only if it still points here, so a controller that has since taken the place is
    // kept.
    if (Instance == this) Instance = nullptr;
}

}  // namespace app
