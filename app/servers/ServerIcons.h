#pragma once
// ServerIcons: the servers page's icon textures by storage-relative path. Stands in for the
// shared icon cache; every icon load of the page goes through LoadServerIcon below.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

namespace app {

class Downloader;

class ServerIcons {
public:
    ~ServerIcons() { DestroyAll(); }
    engine::Ref<engine::Texture> Find(const std::string& path) const;
    void Put(const std::string& path, engine::Ref<engine::Texture> texture);
    void DestroyAll();

private:
    std::map<std::string, engine::Ref<engine::Texture>> _textures;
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
