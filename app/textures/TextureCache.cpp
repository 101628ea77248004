/*
 * Keeps two maps keyed by path: the textures, and the number of viewers showing each. A TextureUse
 * raises and lowers that number, and Release reads it before it destroys anything, while
 * ReleaseAll ignores it. Lookups go through Get, which also prunes an entry whose texture has died
 * elsewhere.
 */
#include "app/textures/TextureCache.h"

#include "engine/core/Log.h"

namespace app {

namespace {
std::map<std::string, int>& Uses() {
    static std::map<std::string, int> uses;
    return uses;
}
}  // namespace

TextureCache::Map& TextureCache::Entries() {
    static Map cache;
    return cache;
}

engine::Ref<engine::Texture> TextureCache::Get(const std::string& path) {
    Map& map = Entries();
    auto it = map.find(path);
    if (it == map.end()) return {};
    if (!it->second) {
        map.erase(it);  // destroyed behind the cache's back: forget the dead handle
        return {};
    }
    return it->second;
}

bool TextureCache::AddIfAbsent(const std::string& path, engine::Ref<engine::Texture> texture) {
    if (!texture || Contains(path)) return false;
    // Nothing live is overwritten: Contains has just erased a dead handle or refused a live one.
    Entries()[path] = texture;
    return true;
}

bool TextureCache::Release(const std::string& path) {
    engine::Ref<engine::Texture> texture = Get(path);
    if (!texture) return false;
    if (UseCount(path) > 0) {
        engine::Log::Info("Texture {} kept: still shown on screen", path);
        return false;
    }
    engine::Texture::Destroy(texture);
    Entries().erase(path);
    return true;
}

// The use counts are left alone, so a path cached again later still counts its earlier viewers.
void TextureCache::ReleaseAll() {
    for (auto& [path, texture] : Entries()) engine::Texture::Destroy(texture);
    Entries().clear();
}

void TextureCache::DropResult(const std::string& path, engine::Ref<engine::Texture> texture) {
    if (!texture) return;
    if (Get(path) == texture) return;
    engine::Texture::Destroy(texture);
}

int TextureCache::UseCount(const std::string& path) {
    auto it = Uses().find(path);
    return it == Uses().end() ? 0 : it->second;
}

TextureUse::TextureUse(std::string path) : _path(std::move(path)), _active(true) { ++Uses()[_path]; }

TextureUse::TextureUse(TextureUse&& other) noexcept : _path(std::move(other._path)), _active(other._active) {
    // The moved-from claim goes inactive, or its destructor would lower the count a second time.
    other._active = false;
}

TextureUse& TextureUse::operator=(TextureUse&& other) noexcept {
    if (this != &other) {
        Reset();
        _path = std::move(other._path);
        _active = other._active;
        other._active = false;
    }
    return *this;
}

void TextureUse::Reset() {
    if (!_active) return;
    _active = false;
    auto& uses = Uses();
    auto it = uses.find(_path);
    // The last claim takes the key with it: a count of 1 drops to 0 and is erased.
    if (it != uses.end() && --it->second <= 0) uses.erase(it);
}

}  // namespace app
