#pragma once
// ServerIcons: the servers page's view of the shared icon cache. Its icons live in the cache
// (shared with every other screen that shows the same path); leaving the page releases
// the ones it put there unless something on screen still shows them.
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace app {

class Downloader;

class ServerIcons {
public:
    ~ServerIcons() { DestroyAll(); }
    engine::Ref<engine::Texture> Find(const std::string& path) const;
    void Put(const std::string& path, engine::Ref<engine::Texture> texture);
    void DestroyAll();

private:
    std::set<std::string> _paths;
};

/// Reads the local copy of an icon in the background (throws from the task when unreadable).
engine::Task<std::vector<uint8_t>> ReadServerIconFile(const std::string& path);
/// Makes the read bytes (a ready-texture file) the path's icon; false, logged, when they
/// are no texture.
bool StoreServerIcon(ServerIcons& icons, const std::string& path, const std::vector<uint8_t>& bytes);

/// Local scale of the description's icon image for a texture of w x h in an image rect of
/// `area`: (k, 1, 0) with k = (area.y / h) / (area.x / w) when k > 1, else (1, 1, 1).
engine::Vec3 DescriptionIconScale(engine::Vec2 area, int w, int h);

}  // namespace app
