#include "app/servers/ServersController.h"

#include "engine/core/Log.h"

namespace app {

void ServersController::InitListModContentData() {
    for (const ServersContent& server : Servers) {
        auto item = std::make_unique<ModContentData>();
        item->Name = server.Name;
        item->Description = server.Description;
        item->AddressServer = server.IPAddress;
        item->PortServer = server.Port;
        item->UrlPathIcon = server.LebuiIcon;
        allObjList.push_back(item.get());
        _records.push_back(std::move(item));
    }
    const size_t fresh = allObjList.size() / 5;
    for (size_t i = 0; i < fresh; ++i) allObjList[i]->IsNew = true;
    engine::Log::Info("Servers list: {} servers, {} new", allObjList.size(), fresh);
}

}  // namespace app
