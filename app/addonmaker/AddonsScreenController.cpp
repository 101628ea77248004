#include "app/addonmaker/AddonsScreenController.h"

#include "engine/core/Log.h"

namespace app {

void AddonsScreenController::Init(AddonMakerContent content) {
    engine::Log::Info("Addon maker: {} creatures", content.ListOfMobModel.size());
    _content = std::move(content);
}

}  // namespace app
