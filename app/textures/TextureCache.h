#pragma once
// The shared texture cache: storage-relative image path -> texture, for the whole run.
// It owns what it holds: an entry leaves only by being destroyed and removed together.
// Viewers that show a cached texture on screen hold a TextureUse for its path, so a
// release never blanks a picture that is still on screen elsewhere.
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <cstddef>
#include <map>
#include <string>

namespace app {

class TextureCache {
public:
    using Map = std::map<std::string, engine::Ref<engine::Texture>>;

    /// The one map (SceneController::DicReadyTexture()).
    static Map& Entries();
    /// The live texture under path, or null.
    static engine::Ref<engine::Texture> Get(const std::string& path);
    static bool Contains(const std::string& path) { return static_cast<bool>(Get(path)); }
    /// Adds texture under path when the path has no live entry; never replaces one.
    /// True when it was added.
    static bool AddIfAbsent(const std::string& path, engine::Ref<engine::Texture> texture);

    /// Destroys and removes the entry of path unless something on screen still uses it.
    /// True when the texture was destroyed.
    static bool Release(const std::string& path);
    /// Destroys every entry, in use or not (a new list is being built).
    static void ReleaseAll();
    /// A loader result nobody keeps: destroyed unless it is the entry of path.
    static void DropResult(const std::string& path, engine::Ref<engine::Texture> texture);

    /// How many viewers on screen show path now.
    static int UseCount(const std::string& path);
};

/// One viewer's claim on a cached path while it shows it on screen. Move-only; the
/// claim ends with the object.
class TextureUse {
public:
    TextureUse() = default;
    explicit TextureUse(std::string path);
    TextureUse(TextureUse&& other) noexcept;
    TextureUse& operator=(TextureUse&& other) noexcept;
    TextureUse(const TextureUse&) = delete;
    TextureUse& operator=(const TextureUse&) = delete;
    ~TextureUse() { Reset(); }

    const std::string& Path() const { return _path; }
    bool Active() const { return _active; }
    void Reset();

private:
    std::string _path;
    bool _active = false;
};

}  // namespace app
