// Icons and wallpapers into the texture cache: a 256 x 256 ready-texture icon from file
// to texture against decoding the same icon from PNG; a 1080 x 1920 JPEG wallpaper
// decoded, cropped and compressed on the pool, and what the main thread spends on it.
#include "BenchPictures.h"
#include "app/catalog/Local.h"
#include "app/textures/LoadTextures.h"
#include "app/textures/TextureCache.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureConverter.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/Files.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::Texture;

/// Picture rows top first, as files store them.
std::vector<uint8_t> TopFirst(const BenchPicture& p, int channels) {
    std::vector<uint8_t> out(static_cast<size_t>(p.Width) * p.Height * channels);
    // Rgba has its bottom row first, so row y lands in row Height - 1 - y: in a picture 1920 high,
    // row 0 goes to row 1919. The source step is 4 bytes per pixel whatever channels is, so 3
    // channels simply leave alpha behind.
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            for (int c = 0; c < channels; ++c)
                out[(static_cast<size_t>(p.Height - 1 - y) * p.Width + x) * channels + c] =
                    p.Rgba[(static_cast<size_t>(y) * p.Width + x) * 4 + c];
    return out;
}

// Compresses in memory through libjpeg. The standard error handler ends the process on a fatal
// error, so there is no failure result to check.
std::vector<uint8_t> EncodeJpeg(const BenchPicture& p, int quality) {
    std::vector<uint8_t> rgb = TopFirst(p, 3);
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(p.Width);
    info.image_height = static_cast<JDIMENSION>(p.Height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality comes after, since the
    // defaults would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(info.next_scanline) * p.Width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last bytes and stores the final pointer and size, so the copy has to
    // follow it.
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    // libjpeg allocated this buffer with malloc and leaves it to the caller to free.
    std::free(out);
    return bytes;
}

/// One runtime for the whole program, with the two icons and the wallpaper on disk.
struct Setup {
    fs::path Dir = fs::temp_directory_path() / ("bs-bench-cards-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;
    std::vector<uint8_t> IconPng, Wallpaper;

    Setup() {
        fs::create_directories(Dir / "icons");
        fs::create_directories(Dir / "wallpapers");
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Host = std::make_unique<engine::HeadlessHost>(*Runtime);
        app::Local::ResetForTests();

        const BenchPicture& icon = BenchPictures()[3];  // icon_garden, 256 x 256
        IconPng = engine::PngCodec::Encode(TopFirst(icon, 4).data(), icon.Width, icon.Height, 4);
        engine::UnclearedBytes ready;
        // The converted bytes go to icons/garden, without an extension, and the PNG goes beside
        // it: the same picture in both forms. A failed conversion throws, so no benchmark starts
        // without its icon.
        if (!engine::TextureConverter::Convert(IconPng.data(), IconPng.size(), engine::ConvertKind::Rgb, {}, ready).Ok)
            throw std::runtime_error("the bench icon did not convert");
        engine::Files::WriteAllBytes(Dir / "icons/garden", ready.data(), ready.size());
        engine::Files::WriteAllBytes(Dir / "icons/garden.png", IconPng);

        Wallpaper = EncodeJpeg(BenchPictures()[0], 90);  // wall_ladybird, 1080 x 1920
        engine::Files::WriteAllBytes(Dir / "wallpapers/ladybird.jpg", Wallpaper);
    }
    // Order matters: textures go while the runtime is still alive, then the host that was built on
    // it, then the runtime, and the files last. The error_code overload keeps a failed removal
    // from throwing out of a destructor.
    ~Setup() {
        app::TextureCache::ReleaseAll();
        Host.reset();
        Runtime.reset();
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    /// Frames until the task completes; returns the longest frame in seconds: the one
    /// whose pump ran the continuation (the upload), the rest are empty frames.
    template <typename T>
    double Pump(const engine::Task<T>& task) {
        double longest = 0;
        // A task already complete on entry runs no frame and gives 0. There is no sleep between
        // frames, so completion is noticed within a frame.
        while (!task.IsCompleted()) {
            const auto t0 = std::chrono::steady_clock::now();
            Host->RunFrame();
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return longest;
    }
};

// Built on the first call. Each benchmark makes that call before its timed loop, so the encoding
// and file writing in the constructor stay out of the measurements.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_IconReadyTextureFileToTexture(benchmark::State& state) {
    Setup& s = Shared();
    double main = 0;
    for (auto _ : state) {
        engine::Task<Ref<Texture>> load = app::LoadTextures::LoadLocalTexture("icons/garden");
        main += s.Pump(load);
        if (!load.Result()) state.SkipWithError("icon not loaded");
        state.PauseTiming();
        // Empties the cache off the clock, so the next round has to load again instead of finding
        // this texture.
        app::TextureCache::ReleaseAll();
        state.ResumeTiming();
    }
    // The mean over iterations of each load's longest frame: 3 loads of 0.0002 s add up to 0.0006,
    // and 0.0006 * 1e6 / 3 is 200 us.
    state.counters["longest_frame_us"] = benchmark::Counter(main * 1e6 / state.iterations());
}

// The file is read once before the loop, which leaves out disk and frame pump: the time covers
// making the texture from bytes in memory and destroying it.
void BM_IconReadyTextureUploadOnly(benchmark::State& state) {
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(Shared().Dir / "icons/garden");
    for (auto _ : state) {
        engine::ReadyTextureLoad load = engine::ReadyTextureFile::Read(bytes);
        benchmark::DoNotOptimize(load.texture);
        Texture::Destroy(load.texture);
    }
}

void BM_IconPngFileDecodeToTexture(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(s.Dir / "icons/garden.png");
        // Created before the picture's size is known; the decode then fills it.
        Ref<Texture> texture = Texture::Create(4, 4, engine::TextureFormat::RGBA32);
        if (!Texture::DecodeImage(*texture, bytes)) state.SkipWithError("icon not decoded");
        texture->Apply();
        benchmark::DoNotOptimize(texture);
        Texture::Destroy(texture);
    }
}

// The benchmark's own time covers the whole wait, pool work included; the counter shows only the
// worst frame per load, so a slow decode need not mean a long frame.
void BM_WallpaperLoadToTexture(benchmark::State& state) {
    Setup& s = Shared();
    double main = 0;
    for (auto _ : state) {
        engine::Task<Ref<Texture>> load = app::LoadTextures::LoadWallpaper("wallpapers/ladybird.jpg");
        main += s.Pump(load);
        if (!load.Result()) state.SkipWithError("wallpaper not loaded");
        state.PauseTiming();
        app::TextureCache::ReleaseAll();
        state.ResumeTiming();
    }
    state.counters["longest_frame_us"] = benchmark::Counter(main * 1e6 / state.iterations());
}

void BM_WallpaperPoolWork(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = Shared().Wallpaper;
    for (auto _ : state) benchmark::DoNotOptimize(app::LoadTextures::CompressPicture(jpeg.data(), jpeg.size()));
}

void BM_WallpaperUploadOnly(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = Shared().Wallpaper;
    const app::CompressedImage image = app::LoadTextures::CompressPicture(jpeg.data(), jpeg.size());
    for (auto _ : state) {
        Ref<Texture> texture = app::LoadTextures::Upload(image);
        benchmark::DoNotOptimize(texture);
        Texture::Destroy(texture);
    }
}

}  // namespace

// Real time is used where pool threads do the work, because the default CPU time counts the
// calling thread alone.
BENCHMARK(BM_IconReadyTextureFileToTexture)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_IconReadyTextureUploadOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconPngFileDecodeToTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WallpaperLoadToTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WallpaperPoolWork)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WallpaperUploadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
