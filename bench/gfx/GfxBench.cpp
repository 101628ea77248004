// ETC2 encode / decode speed and quality on the benchmark pictures, and the memory a
// cached icon holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "BenchPictures.h"
#include "engine/gfx/Etc2Decoder.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/ImageMetrics.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureRegistry.h"

using namespace engine;

namespace {

// Set by main before anything is measured. Only the quality table passes it on; the BM_ benchmarks
// leave that option at its default.
Etc2Simd g_simd = Etc2Simd::Auto;  // --simd

// For encoding without alpha: the fourth byte of each pixel becomes 255, so leftover transparency
// cannot influence the encoder.
std::vector<uint8_t> Opaque(const BenchPicture& p) {
    std::vector<uint8_t> rgba = p.Rgba;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return rgba;
}

// Median wall time of at least minRuns runs (and at least minSeconds in all): the median
// shrugs off the runs that another job on the machine slowed down.
double Seconds(const std::function<void()>& work, int minRuns, double minSeconds) {
    std::vector<double> runs;
    double total = 0;
    // Both minimums have to be met: with 5 runs and 0.3 s asked for, work of 0.1 s runs 5 times
    // and work of 0.01 s about 30 times. Very quick work stops after 202 runs, when run reaches
    // 201, even short of minSeconds.
    for (int run = 0; run < minRuns || total < minSeconds; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        work();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        runs.push_back(s);
        total += s;
        if (run > 200) break;
    }
    // Only the middle element needs its sorted place: index 2 of 5 runs, and the upper of the two
    // middle ones for an even count.
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// The quality table: PSNR per picture and speed (median of at least five runs), one core
// and all cores. Pictures go in top row first, as other encoders' own tools read them.
void PrintQualityTable(bool withHigh) {
    std::printf("%-24s %-7s %9s %9s %9s %9s\n", "picture", "effort", "RGB dB", "alpha dB", "1 core", "all cores");
    std::printf("%-24s %-7s %9s %9s %9s %9s\n", "", "", "", "", "Mpix/s", "Mpix/s");
    for (const BenchPicture& p : BenchPictures()) {
        const bool skin = p.Name.rfind("skin", 0) == 0;
        const size_t pixels = static_cast<size_t>(p.Width) * p.Height;
        BenchPicture top = p;
        // Opaque reads Rgba, so the top-first rows are put there in a copy and the shared picture
        // stays as it is.
        top.Rgba = p.TopFirst;
        std::vector<uint8_t> source = skin ? top.Rgba : Opaque(top);
        for (Etc2Effort effort : {Etc2Effort::Normal, Etc2Effort::High}) {
            if (effort == Etc2Effort::High && !withHigh) continue;
            // Thread count 1 is one core and 0 is all of them.
            Etc2EncodeOptions one{effort, 1, g_simd}, all{effort, 0, g_simd};
            // Into a buffer kept from run to run, as a caller encoding picture after picture
            // does: a fresh vector's zeroing on the calling thread (BM_EncodeRgb measures it)
            // would hold up the workers for a fifth of an all-core wallpaper.
            std::vector<uint8_t> payload(Etc2Encoder::PayloadSize(p.Width, p.Height, skin));
            const double minSeconds = effort == Etc2Effort::High ? 0.5 : 0.3;
            double s1 = Seconds([&] { Etc2Encoder::EncodeInto(source.data(), p.Width, p.Height, skin, payload.data(), one); }, 5, minSeconds);
            double sAll = Seconds([&] { Etc2Encoder::EncodeInto(source.data(), p.Width, p.Height, skin, payload.data(), all); }, 5, minSeconds);
            std::vector<uint8_t> back;
            // The payload is what the last all-core run left. Decoding it gives pixels in the same
            // row order as the source that went in, so the two compare directly.
            Etc2Decoder::DecodeImage(payload.data(), payload.size(), p.Width, p.Height, skin, back);
            double rgb = ImageMetrics::RgbPsnr(source.data(), back.data(), pixels, skin);
            double alpha = skin ? ImageMetrics::AlphaPsnr(source.data(), back.data(), pixels) : 0;
            // Speed is source pixels per second: a 1080 x 1920 picture has 2,073,600 pixels, so a
            // median of 0.02 s prints as 103.7.
            std::printf("%-24s %-7s %9.2f %9s %9.1f %9.1f\n", p.Name.c_str(), effort == Etc2Effort::High ? "high" : "normal",
                        rgb, skin ? std::to_string(alpha).substr(0, 5).c_str() : "-", pixels / s1 / 1e6, pixels / sAll / 1e6);
        }
    }
    std::printf("(skin: RGBA8, colour PSNR over pixels with alpha > 0; others: RGB over all pixels; %u hardware threads)\n\n",
                std::thread::hardware_concurrency());
}

// Bytes a cached icon holds: the compressed data, then the drawing copy once drawn.
void PrintIconMemory() {
    for (bool alpha : {false, true}) {
        const BenchPicture& icon = BenchPictures()[3];
        std::vector<uint8_t> payload = Etc2Encoder::Encode(icon.Rgba.data(), icon.Width, icon.Height, alpha);
        std::vector<uint8_t> file = ReadyTextureFile::Build(payload, icon.Width, icon.Height);
        // Taking the difference from this point leaves out textures already registered. ETC2 RGB
        // takes 8 bytes per 4 x 4 block, so its data alone is 0.5 bytes per pixel; RGBA8 takes 16
        // bytes, so 1.
        const size_t before = TextureRegistry::LiveBytes();
        ReadyTextureLoad load = ReadyTextureFile::Read(file);
        const double pixels = static_cast<double>(icon.Width) * icon.Height;
        const double held = (TextureRegistry::LiveBytes() - before) / pixels;
        // Called for its effect: it makes the RGBA8 drawing copy, another 4 bytes per pixel, and
        // the returned pixels are not used.
        load.texture->DrawingPixels();
        const double drawn = (TextureRegistry::LiveBytes() - before) / pixels;
        std::printf("cached %dx%d icon, %s: %.2f bytes/pixel loaded, %.2f bytes/pixel once drawn (RGBA8 drawing copy)\n",
                    icon.Width, icon.Height, alpha ? "ETC2 RGBA8" : "ETC2 RGB", held, drawn);
        Texture::Destroy(load.texture);
    }
    std::printf("\n");
}

void BM_EncodeRgb(benchmark::State& state) {
    const BenchPicture& p = BenchPictures()[static_cast<size_t>(state.range(0))];
    std::vector<uint8_t> source = Opaque(p);
    // Arguments are picture, threads, effort. The effort number is cast straight to the enum, so
    // reordering Etc2Effort would change which effort the registered runs measure.
    Etc2EncodeOptions options{static_cast<Etc2Effort>(state.range(2)), static_cast<unsigned>(state.range(1))};
    for (auto _ : state) benchmark::DoNotOptimize(Etc2Encoder::Encode(source.data(), p.Width, p.Height, false, options));
    state.SetLabel(p.Name);
    // kIsRate divides by the elapsed time: 10 rounds of a 2.0736 Mpix wallpaper in 0.2 s give
    // 103.68.
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(p.Width) * p.Height * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}

// The same into a buffer kept from run to run (no vector to allocate and zero).
void BM_EncodeRgbInto(benchmark::State& state) {
    const BenchPicture& p = BenchPictures()[static_cast<size_t>(state.range(0))];
    std::vector<uint8_t> source = Opaque(p);
    // PayloadSize is asked with the same size and alpha flag as the encode, since EncodeInto gets
    // a bare pointer and no length to check against.
    std::vector<uint8_t> payload(Etc2Encoder::PayloadSize(p.Width, p.Height, false));
    Etc2EncodeOptions options{static_cast<Etc2Effort>(state.range(2)), static_cast<unsigned>(state.range(1))};
    for (auto _ : state) {
        Etc2Encoder::EncodeInto(source.data(), p.Width, p.Height, false, payload.data(), options);
        benchmark::DoNotOptimize(payload.data());
    }
    state.SetLabel(p.Name);
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(p.Width) * p.Height * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void BM_EncodeRgba(benchmark::State& state) {
    const BenchPicture& p = BenchPictures()[static_cast<size_t>(state.range(0))];
    // Effort is fixed here, so there are two arguments. The picture's own alpha goes in, without
    // Opaque.
    Etc2EncodeOptions options{Etc2Effort::Normal, static_cast<unsigned>(state.range(1))};
    for (auto _ : state) benchmark::DoNotOptimize(Etc2Encoder::Encode(p.Rgba.data(), p.Width, p.Height, true, options));
    state.SetLabel(p.Name);
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(p.Width) * p.Height * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void BM_Decode(benchmark::State& state) {
    const BenchPicture& p = BenchPictures()[static_cast<size_t>(state.range(0))];
    const bool alpha = state.range(1) != 0;
    // Encoded once before the loop, on all threads, so only decoding is timed; out is reused from
    // round to round.
    std::vector<uint8_t> payload = Etc2Encoder::Encode(p.Rgba.data(), p.Width, p.Height, alpha, {Etc2Effort::Normal, 0});
    std::vector<uint8_t> out;
    for (auto _ : state) {
        Etc2Decoder::DecodeImage(payload.data(), payload.size(), p.Width, p.Height, alpha, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(p.Name + (alpha ? " RGBA8" : " RGB"));
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(p.Width) * p.Height * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}

}  // namespace

// Args: picture index (0-2 wallpapers, 3-4 icons, 5 skin), threads (0 = all), effort.
BENCHMARK(BM_EncodeRgb)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}, {0}})->Unit(benchmark::kMillisecond)->UseRealTime();
// The same benchmark at effort 1, for one wallpaper and one icon only.
BENCHMARK(BM_EncodeRgb)->ArgsProduct({{1, 3}, {1, 0}, {1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeRgbInto)->ArgsProduct({{0, 1, 3}, {1, 0}, {0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeRgba)->ArgsProduct({{0, 3, 5}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
// The second argument here is the alpha flag, not a thread count.
BENCHMARK(BM_Decode)->ArgsProduct({{0, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bool tableOnly = false, noHigh = false;
    std::vector<char*> rest;
    // Starts at 0 so that the program name stays first in rest, as benchmark::Initialize expects.
    // The flags known here are taken out, because the rest is parsed by the library.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table-only") == 0) tableOnly = true;
        else if (std::strcmp(argv[i], "--no-high") == 0) noHigh = true;
        else if (std::strcmp(argv[i], "--simd") == 0 && i + 1 < argc) {
            // Takes the next argument as the value; an unknown name means Auto. A --simd at the
            // very end has no value and goes to rest.
            const std::string set = argv[++i];
            g_simd = set == "scalar" ? Etc2Simd::Scalar : set == "sse41" ? Etc2Simd::Sse41
                   : set == "avx2" ? Etc2Simd::Avx2 : set == "avx512" ? Etc2Simd::Avx512 : Etc2Simd::Auto;
        }
        else rest.push_back(argv[i]);
    }
    PrintQualityTable(!noHigh);
    PrintIconMemory();
    // Leaves before the library sees the remaining arguments.
    if (tableOnly) return 0;
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
