#pragma once
// The two local image loaders behind the texture cache. Ready-texture files (every image
// but wallpapers) cost one file read on the pool and one upload on the main thread;
// wallpapers are read, decoded, cropped to multiples of 4 and ETC2-compressed on the pool,
// then uploaded. Results land in the TextureCache when their path has no entry yet.
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureFormat.h"
#include "engine/gfx/UnclearedBytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// A picture compressed off the main thread, ready for one upload.
struct CompressedImage {
    int Width = 0, Height = 0;
    int SourceWidth = 0, SourceHeight = 0;
    engine::TextureFormat Format = engine::TextureFormat::ETC2_RGB;
    engine::UnclearedBytes Payload;  // written whole by the encoder
};

class LoadTextures {
public:
    /// Reads the ready-texture file of `path` (storage-relative). Null for a path on the
    /// broken list or one whose upload failed (the path then goes on the list). A missing
    /// or unreadable file, or an unsafe path, faults the task and marks nothing.
    /// The result is the texture also when the cache already had another one for path.
    static engine::Task<engine::Ref<engine::Texture>> LoadLocalTexture(std::string path);
    static bool IsTextureBroken(const std::string& path);

    /// The wallpaper loader: null when the cache has path, the file is missing or the
    /// picture cannot be decoded; otherwise the compressed texture, cached if still absent.
    static engine::Task<engine::Ref<engine::Texture>> LoadWallpaper(std::string path);

    /// A skin file (a 64 x 64 PNG) for the skin cards' front view: decoded on the pool,
    /// kept uncompressed and nearest-texel filtered so every pixel shows as drawn. Null
    /// when cached already, missing or not a PNG.
    static engine::Task<engine::Ref<engine::Texture>> LoadSkinPicture(std::string path);

    /// Pool half of a wallpaper: PNG -> ETC2 RGBA8, JPEG -> ETC2 RGB, keeping the lower-left
    /// region whose sides are multiples of 4. Throws std::runtime_error on bad data.
    static CompressedImage CompressPicture(const uint8_t* data, size_t size);
    /// Main-thread half: one texture, one upload.
    static engine::Ref<engine::Texture> Upload(const CompressedImage& image);

    static void ResetForTests();
};

}  // namespace app
