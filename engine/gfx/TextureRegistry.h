#pragma once
// Owner of every live texture. Textures are destroyed explicitly (Texture::Destroy);
// whatever is left is freed at exit. Counts feed the memory figures.
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

class Texture;

class TextureRegistry {
public:
    static TextureRegistry& Instance();

    Texture* Add(std::unique_ptr<Texture> texture);
    /// Frees the texture; false when it was not registered (already destroyed).
    bool Remove(Texture* texture);

    static size_t LiveCount();
    /// Bytes held by live textures: pixel data plus drawing copies.
    static size_t LiveBytes();

private:
    TextureRegistry() = default;
    mutable std::mutex _mutex;
    std::unordered_map<Texture*, std::unique_ptr<Texture>> _live;
};

}  // namespace engine
