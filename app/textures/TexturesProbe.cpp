#include "app/textures/TexturesProbe.h"

#include <nlohmann/json.hpp>

#include "app/textures/TextureCache.h"
#include "engine/gfx/TextureRegistry.h"

namespace app {

nlohmann::json TexturesProbe() {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& [path, texture] : TextureCache::Entries())
        if (texture) keys.push_back(path);
    return {{"keys", keys},
            {"liveCount", engine::TextureRegistry::LiveCount()},
            {"liveBytes", engine::TextureRegistry::LiveBytes()}};
}

}  // namespace app
