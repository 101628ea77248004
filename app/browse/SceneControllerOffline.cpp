// SceneController: the last good catalog. Every catalog file that was read without fault
// is kept with its storage revision; a file the service cannot give is taken from its
// kept copy, and a fresh one replaces it when the connection is back.
#include "app/addonmaker/AddonsScreenController.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SubGroupFilter.h"
#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/KeptCatalog.h"
#include "app/catalog/Local.h"
#include "app/catalog/ServersParser.h"
#include "app/remote/Downloader.h"
#include "app/servers/ServersController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace app {

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

/// "2026-12-25T16:53:04Z" as "2026-12-25 16:53 UTC".
std::string ShortTime(const std::string& iso) {
    // The cuts below need 16 characters: 10 for the date, one separator and 5 for the time. A
    // shorter text, such as an empty one, is returned unchanged, as substr would throw when its
    // start lies past the end.
    if (iso.size() < 16) return iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

}  // namespace

// The store is created on first use and the same one serves from then on.
KeptCatalog& SceneController::Kept() {
    if (!_kept) _kept = std::make_unique<KeptCatalog>(Local::Path() + KEPT_FOLDER);
    return *_kept;
}

// The storage path is also the key of the file in the kept catalog and in _sources.Files, so those
// must go through here. Ids 2 and 5 name no file and throw like any other unknown id.
const std::string& SceneController::StoragePathOf(int idJson) const {
    switch (idJson) {
    case 0: return URLPathToContent;
    case 1: return URLPathToServers;
    case 3: return URLPathToWallpapers;
    case 4: return URLPathToAddonMaker;
    case 6: return URLPathToNamesJson;
    default: throw std::invalid_argument("no catalog file has id " + std::to_string(idJson));
    }
}

const std::string& SceneController::LocalPathOf(int idJson) const {
    switch (idJson) {
    case 0: return LocalPathToContent;
    case 1: return LocalPathToServers;
    case 3: return LocalPathToWallpapers;
    case 4: return LocalPathToAddonMaker;
    case 6: return LocalPathToNamesJson;
    default: throw std::invalid_argument("no catalog file has id " + std::to_string(idJson));
    }
}

// Gives an empty string when no copy is kept. RequestJson passes the result on with the download
// request.
std::string SceneController::KeptRevision(int idJson) {
    std::optional<KeptCatalog::Entry> entry = Kept().Find(StoragePathOf(idJson));
    return entry ? entry->Revision : std::string();
}

// Reads the file at its local path and hands the result to the part of the app that uses it.
// Exceptions raised while reading or parsing are logged and become false. It does not add the id
// to _appliedJsonIds; that is left to the caller, as UseKept does.
bool SceneController::ApplyJson(int idJson) {
    const std::string& local = LocalPathOf(idJson);
    try {
        switch (idJson) {
        case 0: return ParseContent(local) != ParseOutcome::Failed;
        case 1: {
            // The file is parsed into a local list first, so an exception here leaves the servers
            // already in use untouched.
            std::vector<ServersContent> servers = ServersParser::ReadFile(local);
            if (serversController) {
                serversController->Servers = std::move(servers);
                serversController->InitListModContentData();
            }
            return true;
        }
        // Wallpapers have no outcome to test: they count as applied unless ParseWallpapers throws.
        case 3: ParseWallpapers(); return true;
        case 4: {
            AddonMakerContent content = AddonMakerContent::FromJson(engine::Files::ReadAllText(local), URLPathToAddonMaker);
            if (addonsScreenController) addonsScreenController->Init(std::move(content));
            return true;
        }
        case 6:
            // The nickname generator reads the file itself when it opens; here it is only checked.
            if (!nlohmann::json::accept(engine::Files::ReadAllText(local)))
                throw std::runtime_error("the names file is not JSON");
            return true;
        default: return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("{}: {}", StoragePathOf(idJson), e.what());
        return false;
    }
}

// Puts a fresh file in place of one already in use. Content and wallpapers live together in Items,
// so a change to either one rebuilds the whole catalog, while the other files are simply applied
// again.
bool SceneController::SwapIn(int idJson) {
    switch (idJson) {
    case 0:
    case 3: {
        const std::string& local = LocalPathOf(idJson);
        // Checked before anything is replaced: a bad fresh copy leaves the catalog in use.
        bool usable = false;
        try {
            usable = nlohmann::json::accept(engine::Files::ReadAllText(local));
        } catch (const std::exception& e) {
            engine::Log::Error("{}: {}", StoragePathOf(idJson), e.what());
        }
        if (!usable) {
            engine::Log::Error("{}: the fresh copy is not JSON; the catalog in use stays", StoragePathOf(idJson));
            return false;
        }
        RebuildCatalog();
        return true;
    }
    default:
        // The servers and addon maker screens replace their lists (a bad fresh copy is
        // refused before anything changes); the nickname generator reads its file anew.
        return ApplyJson(idJson);
    }
}

// Replaces Items with records parsed anew from the local files. The order matters: favourites are
// saved, the old catalog is put aside, the files are parsed, and the panels are told last, when
// the new items are in place.
void SceneController::RebuildCatalog() {
    engine::SettingsStore& settings = engine::Runtime::Current().Settings();
    // The heart flags live on the old records, so they are written to the settings before those
    // records leave use.
    for (ModContentData* item : Items.AllObjList) Favorites::Write(settings, *item);
    // Cards and the open page may still point at the old records: they stay alive.
    auto retired = std::make_unique<Catalog>(std::move(Items));
    // This reference stays valid after the pointer is moved into _retiredCatalogs below, because
    // moving a unique_ptr does not move the Catalog it owns.
    const Catalog& old = *retired;
    // A moved-from catalog has no promised contents, so it is set to an empty one before parsing
    // adds to it.
    Items = Catalog{};
    _retiredCatalogs.push_back(std::move(retired));
    // With ids 0 and 3 applied both files are parsed; with only 0 the wallpapers are skipped;
    // without 0 only the wallpapers are parsed.
    if (Contains(_appliedJsonIds, 3) || !Contains(_appliedJsonIds, 0)) {
        try {
            ParseWallpapers();
        } catch (const std::exception& e) {
            // A wallpaper failure is logged and goes no further, so the content file is still
            // parsed.
            engine::Log::Error("{}: {}", URLPathToWallpapers, e.what());
        }
    }
    if (Contains(_appliedJsonIds, 0)) ParseContent(LocalPathToContent);
    engine::Log::Info("The fresh catalog is in: {} items", Items.AllObjList.size());
    if (PanelsAndBtns* nav = PanelsAndBtns::Default) {
        // The subgroup names come from the old catalog, as Items already holds the new one. No
        // names for the group becomes an empty list.
        const NameList* names = SubGroupNamesForGroup(old, nav->IDCurrentGroup);
        nav->TakeFreshCatalog(names ? *names : NameList{});
    }
}

// Marks the file as coming from the network and stores a copy with its revision. One time stamp
// serves both, so the banner and the kept entry agree.
void SceneController::KeepFetched(int idJson, const std::string& revision) {
    const std::string now = KeptCatalog::NowIso();
    // Set before the copy is stored: if storing fails, the file in use is still a fresh one, and
    // only the failure to keep it is logged.
    _sources.Files[StoragePathOf(idJson)] = {"network", now};
    try {
        Kept().Keep(StoragePathOf(idJson), LocalPathOf(idJson), {revision, now});
    } catch (const std::exception& e) {
        engine::Log::Error("Could not keep {}: {}", StoragePathOf(idJson), e.what());
    }
}

// Restores the kept copy to the local path, where ApplyJson then reads it. Returns false when
// there is no copy, when restoring fails or when the copy cannot be applied.
bool SceneController::UseKept(int idJson) {
    const std::string& storage = StoragePathOf(idJson);
    std::optional<KeptCatalog::Entry> entry;
    try {
        entry = Kept().Restore(storage, LocalPathOf(idJson));
    } catch (const std::exception& e) {
        engine::Log::Error("Could not restore the kept copy of {}: {}", storage, e.what());
    }
    if (!entry) return false;
    if (!ApplyJson(idJson)) {
        // A copy that cannot be applied is set aside, and neither the applied ids nor the sources
        // are touched.
        Kept().SetAside(storage);
        return false;
    }
    engine::Log::Info("{} is taken from the copy fetched at {}", storage, entry->FetchedAt);
    // Both callers come here only when the id is not yet applied, which keeps it from being added
    // twice.
    _appliedJsonIds.push_back(idJson);
    _sources.Files[storage] = {"kept", entry->FetchedAt};
    return true;
}

// Handles the answer that the kept revision is still current. If the file is already in use
// nothing is parsed again; otherwise the kept copy is applied first.
void SceneController::OnJsonUnchanged(int idJson) {
    _handledJsonIds.push_back(idJson);
    ForgetFailure(idJson);
    const std::string revision = downloader->RevisionOf(idJson);
    if (!Contains(_appliedJsonIds, idJson) && !UseKept(idJson)) {
        // The kept copy the revision named is unusable: fetch the file whole.
        engine::Log::Warning("{}: the kept copy cannot serve; downloading it again", StoragePathOf(idJson));
        RequestJson(idJson);
        return;
    }
    // UseKept may just have marked the file "kept" with its old time. This turns it into
    // "network", so it no longer holds the app in the offline state.
    KeepFetched(idJson, revision);  // confirmed current: the time is now
    UpdateOffline();
}

void SceneController::ForgetFailure(int idJson) {
    _failedJsonIds.erase(std::remove(_failedJsonIds.begin(), _failedJsonIds.end(), idJson), _failedJsonIds.end());
}

// Leaves the offline state when no file is marked failed and none in use is a kept copy. If
// content is fresh but wallpapers still come from a kept copy, the app stays offline. Going
// offline is done by OnJsonFailed, not here.
void SceneController::UpdateOffline() {
    if (_offline && _failedJsonIds.empty()) {
        bool anyKept = false;
        for (const auto& [path, file] : _sources.Files) anyKept = anyKept || file.Source == "kept";
        if (!anyKept) {
            _offline = false;
            // The next outage starts again from the first back-off step.
            _reconnectAttempt = 0;
            engine::Log::Info("The catalog is online again");
        }
    }
    ShowOfflineBanners();
}

// The time shown is that of the content file alone, even if other files are older. A fetch time of
// "2026-12-25T16:53:04Z" gives "Offline: the catalog fetched 2026-12-25 16:53 UTC". When online,
// the text is emptied and the banners are hidden.
void SceneController::ShowOfflineBanners() {
    _sources.Offline = _offline;
    std::string text;
    if (_offline) {
        auto content = _sources.Files.find(URLPathToContent);
        if (content != _sources.Files.end() && !content->second.FetchedAt.empty())
            text = "Offline: the catalog fetched " + ShortTime(content->second.FetchedAt);
        else
            text = "Offline: the catalog could not be loaded";
    }
    for (OfflineBannerRefs& banner : offlineBanners) {
        if (engine::ui::Text* message = banner.Message.Get()) message->SetText(text);
        if (engine::GameObject* object = banner.Banner.Get()) object->SetActive(_offline);
    }
}

void SceneController::ScheduleReconnect() {
    // Only while kept copies serve: a first start without them waits for the user's Retry.
    bool anyKept = false;
    for (const auto& [path, file] : _sources.Files) anyKept = anyKept || file.Source == "kept";
    // OnJsonFailed calls this for each failed file, so the running check keeps several failures
    // from starting several waits.
    if (!anyKept || GetScene().Routines().IsRunning(_reconnect)) return;
    _reconnect = StartRoutine(ReconnectRoutine());
}

engine::Routine SceneController::ReconnectRoutine() {
    // The downloader's back-off, one step per failed check, up to the cap.
    const double wait = std::min(Downloader::RetryWait(engine::HttpResponse{}, std::min(_reconnectAttempt, 16)),
                                 RECONNECT_CAP_SECONDS);
    // Raised after the wait is computed, so the first check uses step 0 and the second step 1.
    ++_reconnectAttempt;
    co_await engine::WaitSeconds{wait};
    // Looked at again after the wait, because a Retry by the user may meanwhile have taken the
    // failed ids or brought the catalog back.
    if (_offline && !_failedJsonIds.empty()) {
        engine::Log::Info("Checking whether the catalog can be reached again");
        RetryLoadContents();
    }
}

// Only uncovers the screens. The offline state and the failed ids stay, so a later retry still has
// its files to ask for.
void SceneController::ContinueOffline() {
    if (noClickBeforeLoadContent) noClickBeforeLoadContent->SetActive(false);
    if (catalogRetryMessage) catalogRetryMessage->SetActive(false);
    ShowOfflineBanners();
}

}  // namespace app
