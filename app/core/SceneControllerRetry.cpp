// SceneController: asking again, on the user's word, for catalog files that failed.
#include <algorithm>

#include "app/core/SceneController.h"
#include "app/remote/Downloader.h"
#include "app/remote/DropboxHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace app {

void SceneController::WireRetry() {
    if (!btnRetryLoad) return;
    engine::Ref<SceneController> self(this);
    btnRetryLoad->AddListener([self] {
        if (self) self->RetryLoadContents();
    });
}

void SceneController::RequestJson(int idJson) {
    switch (idJson) {
    case 0: downloader->DownloadJsons(URLPathToContent, LocalPathToContent, 0); break;
    case 1: downloader->DownloadJsons(URLPathToServers, LocalPathToServers, 1); break;
    case 3: downloader->DownloadJsons(URLPathToWallpapers, LocalPathToWallpapers, 3); break;
    case 4: downloader->DownloadJsons(URLPathToAddonMaker, LocalPathToAddonMaker, 4); break;
    case 6: downloader->DownloadJsons(URLPathToNamesJson, LocalPathToNamesJson, 6); break;
    default: break;
    }
}

void SceneController::OnJsonFailed(int idJson) {
    if (std::find(_failedJsonIds.begin(), _failedJsonIds.end(), idJson) == _failedJsonIds.end())
        _failedJsonIds.push_back(idJson);
    // Only the content file holds the app back; the other screens stay empty until a retry.
    if (idJson == 0 && catalogRetryMessage && ClickBlockerShown()) catalogRetryMessage->SetActive(true);
}

void SceneController::RetryLoadContents() {
    if (_failedJsonIds.empty()) return;
    if (catalogRetryMessage) catalogRetryMessage->SetActive(false);
    std::vector<int> ids = std::move(_failedJsonIds);
    _failedJsonIds.clear();
    engine::Log::Info("Asking again for {} catalog file(s)", ids.size());
    StartRoutine(RetryRoutine(std::move(ids)));
}

engine::Routine SceneController::RetryRoutine(std::vector<int> ids) {
    if (!DropboxHelper::HasToken()) {
        engine::Task<> token = DropboxHelper::Initialize();
        token.Observe();  // a failed token request fails the downloads below, as at start-up
        engine::WaitUntil tokenDone{[token] { return token.IsCompleted(); }};
        co_await tokenDone;
    }
    for (int id : ids) RequestJson(id);
}

}  // namespace app
