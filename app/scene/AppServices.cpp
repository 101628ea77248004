#include "app/scene/AppServices.h"

#include "app/packs/PackSweep.h"
#include "app/remote/DropboxHelper.h"
#include "app/remote/StorageSettings.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace app {

AppServices::AppServices() = default;
AppServices::~AppServices() = default;

void AppServices::OnCreated() {
    engine::Runtime& runtime = engine::Runtime::Current();
    // The runtime holds the data folder's lock, so no pack build of ours is under way.
    PackSweep::RemoveLeftovers(runtime.DataFolder());
    StorageSettings settings = StorageSettings::FromConfiguration(runtime.Config());
    _http = std::make_unique<engine::HttpClient>(runtime.Queue(), settings.Http);
    DropboxHelper::Configure(std::move(settings), *_http);
}

void AppServices::OnDestroyed() {
    // Children (the downloader among them) are gone by now, so no transfer is left.
    DropboxHelper::Reset();
    _http.reset();
}

}  // namespace app
