#include "app/servers/ServerIcons.h"

#include "app/core/Local.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/io/Files.h"

namespace app {

engine::Ref<engine::Texture> ServerIcons::Find(const std::string& path) const {
    const auto found = _textures.find(path);
    return found == _textures.end() ? engine::Ref<engine::Texture>() : found->second;
}

void ServerIcons::Put(const std::string& path, engine::Ref<engine::Texture> texture) {
    auto& slot = _textures[path];
    if (slot.Get() != texture.Get()) engine::Texture::Destroy(slot);
    slot = texture;
}

void ServerIcons::DestroyAll() {
    for (auto& [path, texture] : _textures) engine::Texture::Destroy(texture);
    _textures.clear();
}

engine::Task<std::vector<uint8_t>> ReadServerIconFile(const std::string& path) {
    return engine::RunInBackground([local = Local::Path() + path] { return engine::Files::ReadAllBytes(local); });
}

engine::Vec3 DescriptionIconScale(engine::Vec2 area, int w, int h) {
    const float k = (area.y / static_cast<float>(h)) / (area.x / static_cast<float>(w));
    return k > 1 ? engine::Vec3{k, 1, 0} : engine::Vec3{1, 1, 1};  // depth 0, as the page has it
}

bool StoreServerIcon(ServerIcons& icons, const std::string& path, const std::vector<uint8_t>& bytes) {
    engine::ReadyTextureLoad load = engine::ReadyTextureFile::Read(bytes);
    if (load.broken || !load.texture) {
        engine::Log::Error("Servers list: icon {} is no texture: {}", path, load.error);
        engine::Texture::Destroy(load.texture);
        return false;
    }
    icons.Put(path, load.texture);
    return true;
}

}  // namespace app
