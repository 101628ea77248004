/*
 * Keeps the owning pointer of each live texture in a map keyed by its raw address, which Add
 * returns and Remove looks up. Access to the map happens under the instance's mutex.
 */
#include "engine/gfx/TextureRegistry.h"

#include "engine/gfx/Texture.h"

namespace engine {

TextureRegistry& TextureRegistry::Instance() {
    static TextureRegistry registry;
    return registry;
}

Texture* TextureRegistry::Add(std::unique_ptr<Texture> texture) {
    // Read before the move below empties texture.
    Texture* raw = texture.get();
    std::lock_guard lock(_mutex);
    _live.emplace(raw, std::move(texture));
    return raw;
}

bool TextureRegistry::Remove(Texture* texture) {
    // Declared outside the locked block so that it outlives the lock and the texture's destructor
    // runs unlocked.
    std::unique_ptr<Texture> doomed;
    {
        std::lock_guard lock(_mutex);
        auto it = _live.find(texture);
        if (it == _live.end()) return false;
        doomed = std::move(it->second);
        _live.erase(it);
    }
    return true;  // freed here, outside the lock
}

size_t TextureRegistry::LiveCount() {
    auto& self = Instance();
    std::lock_guard lock(self._mutex);
    return self._live.size();
}

size_t TextureRegistry::LiveBytes() {
    auto& self = Instance();
    std::lock_guard lock(self._mutex);
    size_t total = 0;
    for (const auto& [raw, texture] : self._live) total += texture->HeldBytes();
    return total;
}

}  // namespace engine
