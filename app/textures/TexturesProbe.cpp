/*
 * Reports the paths whose cached texture is still alive, with the registry's live totals; an entry
 * with a dead handle is skipped here, not erased.
 */
#include "app/textures/TexturesProbe.h"

#include "app/textures/TextureCache.h"
#include "engine/gfx/TextureRegistry.h"

#include <nlohmann/json.hpp>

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
