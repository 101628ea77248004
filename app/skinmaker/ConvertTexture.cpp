/*
 * Converts a folder of images with one routine per file. A starter launches the conversions at a
 * fixed spacing without waiting for their results, and each one reads, decodes, trims, compresses
 * and writes its own file. The conversions share just the two counters, which are equal whenever
 * no started conversion is still running.
 */
#include "app/skinmaker/ConvertTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"

namespace app {

void ConvertTexture::OnStart() { StartRoutine(StartAll()); }

engine::Routine ConvertTexture::StartAll() {
    const std::filesystem::path input = engine::Runtime::Current().DataFolder() / INPUT_FOLDER;
    // A missing input folder ends the start with an error, before anything is converted.
    std::vector<std::filesystem::path> files = engine::Files::ListFiles(input);
    for (auto& file : files) {
        // Started and not awaited, so a slow file does not hold up the next one.
        StartRoutine(Convert(file));
        co_await engine::WaitSeconds{SECONDS_BETWEEN_STARTS};
    }
}

engine::Routine ConvertTexture::Convert(std::filesystem::path input) {
    ++_started;
    // The destructor does the counting, so a normal end, the early return for an undecodable file
    // and an exception all raise the finished count.
    struct Done {
        int& finished;
        ~Done() { ++finished; }
    } done{_finished};

    engine::Task<engine::Bytes> read = engine::Files::ReadAllBytesAsync(input);
    co_await read;  // checked once per frame until the read has finished
    const engine::Bytes& bytes = read.Result();

    engine::Ref<engine::Texture> texture = engine::Texture::Create(1, 1, engine::TextureFormat::RGB24);
    std::string error;
    if (!engine::Texture::DecodeImage(*texture, bytes, &error)) {
        // Writing a converted placeholder would put a wrong picture in the catalog.
        engine::Log::Error("ConvertTexture: '{}' is not a PNG or JPEG image ({}); nothing written", input.filename().string(), error);
        engine::Texture::Destroy(texture);
        co_return;
    }
    try {
        texture->DropAlpha();
        // ETC2 works on blocks of 4 x 4 texels, so both sides are rounded down to a multiple of
        // four: 130 x 67 becomes 128 x 64.
        const int w = texture->Width() - texture->Width() % 4, h = texture->Height() - texture->Height() % 4;
        if (w != texture->Width() || h != texture->Height()) texture->CropLowerLeft(w, h);
        texture->Compress();
        const std::vector<uint8_t> file = engine::ReadyTextureFile::Write(*texture);
        const std::filesystem::path outputFolder = engine::Runtime::Current().DataFolder() / OUTPUT_FOLDER;
        engine::Files::CreateDirectory(outputFolder);
        // The full file name is kept, extension included, so "a.png" stays "a.png" although it now
        // holds ready-texture data.
        engine::Files::WriteAllBytes(outputFolder / input.filename(), file);
        engine::Log::Info("ConvertTexture: {} -> {} x {}", input.filename().string(), w, h);
    } catch (...) {
        // Destroyed here because the rethrow skips the call at the end.
        engine::Texture::Destroy(texture);
        throw;
    }
    engine::Texture::Destroy(texture);
}

}  // namespace app
