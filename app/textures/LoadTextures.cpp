/*
 * Loads pictures from local storage into textures and enters them in TextureCache under their
 * relative path. LoadLocalTexture reads files that already hold a ready texture, LoadWallpaper
 * decodes and compresses a PNG or JPEG, and LoadSkinPicture keeps a PNG uncompressed. The last two
 * do their file reading and pixel work in a background task and create the texture after awaiting
 * it. Paths are checked before they are joined to the local folder.
 */
#include "app/textures/LoadTextures.h"

#include "app/catalog/Local.h"
#include "app/remote/StoragePath.h"
#include "app/textures/TextureCache.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/JpegCodec.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace app {

namespace {

// Pictures this large are compressed on several cores, as Texture::Compress does.
constexpr size_t PARALLEL_PIXELS = 256 * 1024;

// Paths whose ready texture file failed to read, kept for the life of the process so that
// LoadLocalTexture doesn't try them again. Wallpapers and skins are never listed here.
std::vector<std::string>& Broken() {
    static std::vector<std::string> broken;
    return broken;
}

// Throws on a refused path, where the wallpaper and skin loaders log it and return an empty
// result.
std::string LocalCopy(const std::string& path) {
    if (!StoragePath::IsSafeRelative(path)) throw std::runtime_error("refused unsafe image path '" + path + "'");
    return Local::Path() + path;
}

}  // namespace

bool LoadTextures::IsTextureBroken(const std::string& path) {
    const auto& broken = Broken();
    return std::find(broken.begin(), broken.end(), path) != broken.end();
}

void LoadTextures::ResetForTests() { Broken().clear(); }

// Takes the path by value because the coroutine uses it after suspending, when a caller's string
// could be gone. Unlike the two loaders below it doesn't look in the cache first, so each call for
// a path not known as broken reads the file.
engine::Task<engine::Ref<engine::Texture>> LoadTextures::LoadLocalTexture(std::string path) {
    if (IsTextureBroken(path)) co_return engine::Ref<engine::Texture>();
    const std::string local = LocalCopy(path);
    engine::Task<engine::Bytes> read = engine::Files::ReadAllBytesAsync(local);
    engine::Bytes bytes = co_await read;

    engine::ReadyTextureLoad load = engine::ReadyTextureFile::Read(bytes);
    if (load.broken) {
        engine::Log::Warning("Texture {} is broken: {}", path, load.error);
        Broken().push_back(path);
        co_return engine::Ref<engine::Texture>();
    }
    // The caller gets the texture of this load, whichever one the cache keeps for the path.
    TextureCache::AddIfAbsent(path, load.texture);
    co_return load.texture;
}

// Decodes, crops to whole blocks, flips the rows and encodes to ETC2. It works only on its
// arguments and locals, which lets LoadWallpaper run it in the background, and it reports an
// unusable picture by throwing.
CompressedImage LoadTextures::CompressPicture(const uint8_t* data, size_t size) {
    engine::DecodeResult decoded;
    // The format is judged by the content, so a wrong file extension does no harm.
    if (engine::PngCodec::LooksLikePng(data, size)) decoded = engine::PngCodec::Decode(data, size);
    else if (engine::JpegCodec::LooksLikeJpeg(data, size)) decoded = engine::JpegCodec::Decode(data, size);
    else decoded.Error = "neither a PNG nor a JPEG file";
    if (!decoded.Ok) throw std::runtime_error(decoded.Error);

    const engine::DecodedImage& img = decoded.Image;
    CompressedImage out;
    out.SourceWidth = img.Width;
    out.SourceHeight = img.Height;
    // ETC2 works in blocks of 4 x 4 pixels, so the odd columns and rows are cut off rather than
    // scaled: 1023 x 770 becomes 1020 x 768. A side below 4 becomes 0 and is rejected.
    out.Width = img.Width - img.Width % 4;
    out.Height = img.Height - img.Height % 4;
    if (out.Width == 0 || out.Height == 0)
        throw std::runtime_error("picture of " + std::to_string(img.Width) + " x " + std::to_string(img.Height) +
                                 " is smaller than one block");

    // Decoded rows come top first; textures keep the bottom row first, so the kept
    // lower-left region is the picture's last Height rows, first Width columns.
    const bool alpha = img.Channels == 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(out.Width) * out.Height * 4);
    for (int y = 0; y < out.Height; ++y) {
        // With a height of 10, 8 rows are kept: y 0 reads decoded row 9 and y 7 reads row 2, so
        // the two top rows drop out. The source step uses the full width, the target step the
        // cropped one.
        const uint8_t* src = &img.Pixels[static_cast<size_t>(img.Height - 1 - y) * img.Width * img.Channels];
        uint8_t* dst = &rgba[static_cast<size_t>(y) * out.Width * 4];
        if (alpha) {
            std::memcpy(dst, src, static_cast<size_t>(out.Width) * 4);
        } else {
            // Three-channel pixels are widened to four, opaque, as the encoder is handed the same
            // RGBA buffer in both cases.
            for (int x = 0; x < out.Width; ++x) {
                dst[x * 4] = src[x * 3];
                dst[x * 4 + 1] = src[x * 3 + 1];
                dst[x * 4 + 2] = src[x * 3 + 2];
                dst[x * 4 + 3] = 255;
            }
        }
    }
    engine::Etc2EncodeOptions options;
    // Large pictures use the cores but one, which stays free for the main thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // 512 x 512 is exactly the limit and already counts as large. On a single core the result is
    // still one thread.
    options.Threads = static_cast<size_t>(out.Width) * out.Height >= PARALLEL_PIXELS ? std::max(1u, cores - 1) : 1;
    // EncodeInto writes into memory it is given, so the payload must have its full size first.
    out.Payload.resize(engine::Etc2Encoder::PayloadSize(out.Width, out.Height, alpha));
    engine::Etc2Encoder::EncodeInto(rgba.data(), out.Width, out.Height, alpha, out.Payload.data(), options);
    // Must agree with the alpha flag given to the encoder, since the two formats have different
    // block sizes.
    out.Format = alpha ? engine::TextureFormat::ETC2_RGBA8 : engine::TextureFormat::ETC2_RGB;
    return out;
}

// The raw data has to fit the size and format used in Create; CompressPicture fills all of these
// together.
engine::Ref<engine::Texture> LoadTextures::Upload(const CompressedImage& image) {
    engine::Ref<engine::Texture> texture = engine::Texture::Create(image.Width, image.Height, image.Format);
    texture->LoadRawTextureData(image.Payload.data(), image.Payload.size());
    texture->Apply();
    return texture;
}

// An empty result has several meanings: already cached, path refused, file missing, or picture
// unusable. A caller that gets one has to ask the cache to tell the first from the rest. Failures
// aren't remembered, so a later call tries again.
engine::Task<engine::Ref<engine::Texture>> LoadTextures::LoadWallpaper(std::string path) {
    if (TextureCache::Contains(path)) co_return engine::Ref<engine::Texture>();
    if (!StoragePath::IsSafeRelative(path)) {
        engine::Log::Warning("Refused unsafe wallpaper path '{}'", path);
        co_return engine::Ref<engine::Texture>();
    }
    std::string local = Local::Path() + path;
    if (!engine::Files::Exists(local)) co_return engine::Ref<engine::Texture>();

    // The lambda holds its own copy of the path, so it doesn't depend on this coroutine's
    // variables while it runs.
    auto work = [local] {
        engine::Bytes bytes = engine::Files::ReadAllBytes(local);
        return CompressPicture(bytes.data(), bytes.size());
    };
    engine::Task<CompressedImage> compress = engine::RunInBackground(work);
    CompressedImage image;
    try {
        // An exception thrown in the background work comes out at this await, which is why the try
        // block surrounds it and not the start of the task.
        image = co_await compress;
    } catch (const std::exception& e) {
        engine::Log::Warning("Wallpaper {} could not be loaded: {}", path, e.what());
        co_return engine::Ref<engine::Texture>();
    }
    engine::Ref<engine::Texture> texture = Upload(image);
    TextureCache::AddIfAbsent(path, texture);
    co_return texture;
}

// Follows the same steps and empty results as LoadWallpaper, but accepts PNG only and skips the
// compression, which is lossy and would alter single skin pixels.
engine::Task<engine::Ref<engine::Texture>> LoadTextures::LoadSkinPicture(std::string path) {
    if (TextureCache::Contains(path)) co_return engine::Ref<engine::Texture>();
    if (!StoragePath::IsSafeRelative(path)) {
        engine::Log::Warning("Refused unsafe skin path '{}'", path);
        co_return engine::Ref<engine::Texture>();
    }
    std::string local = Local::Path() + path;
    if (!engine::Files::Exists(local)) co_return engine::Ref<engine::Texture>();

    auto work = [local] {
        engine::Bytes bytes = engine::Files::ReadAllBytes(local);
        engine::DecodeResult decoded = engine::PngCodec::Decode(bytes.data(), bytes.size());
        if (!decoded.Ok) throw std::runtime_error(decoded.Error);
        // Texture rows run from the bottom.
        engine::DecodedImage& img = decoded.Image;
        const size_t stride = static_cast<size_t>(img.Width) * 4;
        std::vector<uint8_t> rows(img.Pixels.size());
        for (int y = 0; y < img.Height; ++y)
            std::memcpy(&rows[(img.Height - 1 - y) * stride], &img.Pixels[y * stride], stride);
        img.Pixels = std::move(rows);
        return std::move(img);
    };
    engine::Task<engine::DecodedImage> decode = engine::RunInBackground(work);
    engine::DecodedImage image;
    try {
        image = co_await decode;
    } catch (const std::exception& e) {
        engine::Log::Warning("Skin {} could not be loaded: {}", path, e.what());
        co_return engine::Ref<engine::Texture>();
    }
    engine::Ref<engine::Texture> texture = engine::Texture::Create(image.Width, image.Height, engine::TextureFormat::RGBA32);
    texture->LoadRawTextureData(image.Pixels.data(), image.Pixels.size());
    // Point filtering keeps the skin's pixels sharp when they are drawn enlarged; smoothing would
    // also blend neighbouring faces at their edges.
    texture->SetFilter(engine::FilterMode::Point);
    texture->Apply();
    TextureCache::AddIfAbsent(path, texture);
    co_return texture;
}

}  // namespace app
