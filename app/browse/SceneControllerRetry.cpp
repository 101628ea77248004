// SceneController: asking again, on the user's word, for catalog files that failed.
#include "app/browse/SceneController.h"
#include "app/remote/Downloader.h"
#include "app/remote/DropboxHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace app {

// Adds listeners without removing earlier ones, so it is meant to run once.
void SceneController::WireRetry() {
    if (!btnRetryLoad) return;
    engine::Ref<SceneController> self(this);
    btnRetryLoad->AddListener([self] {
        if (self) self->RetryLoadContents();
    });
    if (btnContinueOffline)
        btnContinueOffline->AddListener([self] {
            if (self) self->ContinueOffline();
        });
    for (OfflineBannerRefs& banner : offlineBanners)
        if (engine::ui::Button* retry = banner.Retry.Get())
            retry->AddListener([self] {
                if (self) self->RetryLoadContents();
            });
}

// Sends the kept revision along with the request, so that an unchanged file can be answered
// through OnJsonUnchanged. Ids without a file are ignored here, before the path lookups that would
// throw.
void SceneController::RequestJson(int idJson) {
    switch (idJson) {
    case 0: case 1: case 3: case 4: case 6:
        downloader->DownloadJsons(StoragePathOf(idJson), LocalPathOf(idJson), idJson, KeptRevision(idJson));
        break;
    default: break;
    }
}

// Records the failure once per id, then tries to keep the file's screen supplied from the kept
// copy.
void SceneController::OnJsonFailed(int idJson) {
    if (std::find(_failedJsonIds.begin(), _failedJsonIds.end(), idJson) == _failedJsonIds.end())
        _failedJsonIds.push_back(idJson);
    _offline = true;
    const bool inUse = std::find(_appliedJsonIds.begin(), _appliedJsonIds.end(), idJson) != _appliedJsonIds.end();
    // A file already in use is left alone: UseKept runs only when nothing was applied, so an older
    // copy never replaces it.
    const bool fromKept = inUse || UseKept(idJson);
    // Only the content file holds the app back; the other screens stay empty until a retry.
    if (!fromKept && idJson == 0 && catalogRetryMessage && ClickBlockerShown()) catalogRetryMessage->SetActive(true);
    ShowOfflineBanners();
    ScheduleReconnect();
}

void SceneController::RetryLoadContents() {
    if (_failedJsonIds.empty()) return;
    if (catalogRetryMessage) catalogRetryMessage->SetActive(false);
    // The ids are taken out of the failed list before asking, so a second press while the requests
    // run finds it empty and returns. The clear that follows is needed because a moved-from vector
    // has no promised contents.
    std::vector<int> ids = std::move(_failedJsonIds);
    _failedJsonIds.clear();
    engine::Log::Info("Asking again for {} catalog file(s)", ids.size());
    StartRoutine(RetryRoutine(std::move(ids)));
}

engine::Routine SceneController::RetryRoutine(std::vector<int> ids) {
    if (!DropboxHelper::HasToken()) {
        engine::Task<> token = DropboxHelper::Initialize();
        token.Observe();
        engine::WaitUntil tokenDone{[token] { return token.IsCompleted(); }};
        co_await tokenDone;
        if (!DropboxHelper::HasToken()) {
            // The service is still out of reach: the files stay failed, unasked.
            engine::Log::Warning("No storage token; the catalog stays as it is");
            // This puts the ids back in the failed list, and through ScheduleReconnect may start
            // the next timed check.
            for (int id : ids) OnJsonFailed(id);
            co_return;
        }
    }
    for (int id : ids) RequestJson(id);
}

}  // namespace app
