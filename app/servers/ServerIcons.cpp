/*
 * Notes the icon paths stored through it while the textures themselves sit in TextureCache, and
 * turns icon files into those textures. ReadServerIconFile gets the bytes, StoreServerIcon decodes
 * them and hands the result to Put, and DestroyAll releases each noted path once.
 */
#include "app/servers/ServerIcons.h"

#include "app/catalog/Local.h"
#include "app/textures/TextureCache.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/io/Files.h"

namespace app {

engine::Ref<engine::Texture> ServerIcons::Find(const std::string& path) const { return TextureCache::Get(path); }

void ServerIcons::Put(const std::string& path, engine::Ref<engine::Texture> texture) {
    // The shared cache keeps the first texture of a path; a second copy is not kept.
    if (!TextureCache::AddIfAbsent(path, texture)) TextureCache::DropResult(path, texture);
    // Noted even when the cache already had a texture, so DestroyAll releases that path too.
    _paths.insert(path);
}

void ServerIcons::DestroyAll() {
    for (const std::string& path : _paths) TextureCache::Release(path);
    _paths.clear();
}

engine::Task<std::vector<uint8_t>> ReadServerIconFile(const std::string& path) {
    return engine::RunInBackground([local = Local::Path() + path] { return engine::Files::ReadAllBytes(local); });
}

engine::Vec3 DescriptionIconScale(engine::Vec2 area, int w, int h) {
    // In a 320 x 320 area a 200 x 100 texture gives k = 3.2 / 1.6 = 2, a doubled width; a 100 x
    // 200 one gives 0.5 and stays unscaled.
    const float k = (area.y / static_cast<float>(h)) / (area.x / static_cast<float>(w));
    return k > 1 ? engine::Vec3{k, 1, 0} : engine::Vec3{1, 1, 1};  // depth 0, as the page has it
}

bool StoreServerIcon(ServerIcons& icons, const std::string& path, const std::vector<uint8_t>& bytes) {
    engine::ReadyTextureLoad load = engine::ReadyTextureFile::Read(bytes);
    if (load.broken || !load.texture) {
        engine::Log::Error("Servers list: icon {} is no texture: {}", path, load.error);
        // A broken load may still carry a texture, which would otherwise be left behind.
        engine::Texture::Destroy(load.texture);
        return false;
    }
    icons.Put(path, load.texture);
    return true;
}

}  // namespace app
