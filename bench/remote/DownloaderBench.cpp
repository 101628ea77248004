// 500 DownloadFile calls of 20 KB files in flight at once against the storage emulator:
// every file must land intact, and the longest main-thread frame while they land is
// reported (the target is one 60 Hz frame, 16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "app/remote/Downloader.h"
#include "app/remote/DropboxHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "tests/net/NetTestSupport.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr int FILES = 500;
constexpr size_t FILE_SIZE = 20 * 1024;

// Order-dependent 64-bit sum, with multiplication wrapping modulo 2^64. The sums are only compared
// with others made here in the same run. Reading bytes as unsigned char keeps values above 127
// from being sign-extended.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A missing file reads as an empty string, whose sum will not match, so it counts as corrupt.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_DownloadFile500x20KB(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ServedStorage storage;
    std::vector<uint64_t> sums(FILES);
    // The fixed seed gives the same file contents on each run.
    std::mt19937 random(7);
    for (int i = 0; i < FILES; ++i) {
        std::string body(FILE_SIZE, '\0');
        for (char& c : body) c = static_cast<char>(random());
        sums[i] = Fnv1a(body);
        storage.Served.Write("icons/i" + std::to_string(i) + ".bin", body);
    }
    storage.Start();

    // Declared before the runtime and host, so it is destroyed after them and the folder outlasts
    // its users.
    TempFolder data;
    engine::RuntimeOptions options;
    options.DataFolder = data.Path();
    options.OpenLogFile = false;
    engine::Runtime runtime(std::move(options));
    engine::HeadlessHost host(runtime);
    engine::Configuration& config = runtime.Config();
    // Both addresses point at the emulator, so API calls and file contents are served from there.
    config.Set("storage.api_url", storage.Url());
    config.Set("storage.content_url", storage.Url());
    config.Set("storage.app_key", APP_KEY);
    config.Set("storage.app_secret", APP_SECRET);
    config.Set("storage.refresh_token", REFRESH_TOKEN);
    auto settings = app::StorageSettings::FromConfiguration(config);
    auto client = std::make_unique<engine::HttpClient>(runtime.Queue(), settings.Http);
    app::DropboxHelper::Configure(settings, *client);
    // The downloads need the token this fetches, and its completion depends on the frames pumped
    // below.
    engine::Task<> init = app::DropboxHelper::Initialize();
    while (!init.IsCompleted()) host.RunFrame();
    if (!app::DropboxHelper::HasToken()) {
        state.SkipWithError("no access token from the emulator");
        return;
    }
    auto& downloader = runtime.GetScene().Root().CreateChild("Downloader").AddComponent<app::Downloader>();
    downloader.SetLocalRoot(data.Path());
    const std::string local = data.Path() + "/";

    double longestFrameMs = 0;
    int64_t frames = 0;
    int corrupt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied off the clock, so a file left by the previous round cannot pass this round's
        // check.
        fs::remove_all(local + "icons");
        fs::create_directories(local + "icons");
        state.ResumeTiming();

        // The callbacks hold references to these, so the round must not end before all 500 have
        // reported. They are plain ints, so the callbacks have to run on this thread.
        int landed = 0, failed = 0;
        for (int i = 0; i < FILES; ++i) {
            std::string path = "icons/i" + std::to_string(i) + ".bin";
            downloader.DownloadFile(path, local + path, path, true, false, [&](bool ok) { ok ? ++landed : ++failed; });
        }
        // Failures count too: 498 landed and 2 failed end the loop, so a download that reports
        // failure cannot stall it.
        while (landed + failed < FILES) {
            auto start = std::chrono::steady_clock::now();
            host.RunFrame();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestFrameMs = std::max(longestFrameMs, ms);
            ++frames;
            // Outside the measured frame, so it does not count towards the longest frame, though
            // it is part of the total time.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }

        state.PauseTiming();
        for (int i = 0; i < FILES; ++i)
            if (Fnv1a(ReadFile(local + "icons/i" + std::to_string(i) + ".bin")) != sums[i]) ++corrupt;
        if (failed > 0 || corrupt > 0) state.SkipWithError("a download failed or landed corrupt");
        state.ResumeTiming();
    }
    state.counters["files_per_s"] = benchmark::Counter(double(FILES) * state.iterations(), benchmark::Counter::kIsRate);
    // One round is 500 * 20,480 bytes, which is 10.24 MB of 1e6 bytes.
    state.counters["MB_per_s"] =
        benchmark::Counter(double(FILES) * FILE_SIZE * state.iterations() / 1e6, benchmark::Counter::kIsRate);
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["frames"] = double(frames) / state.iterations();
    state.counters["corrupt"] = corrupt;
    // The helper was configured with the client, so it is reset first; the client uses the
    // runtime's queue and goes while the runtime still exists.
    app::DropboxHelper::Reset();
    client.reset();
}

BENCHMARK(BM_DownloadFile500x20KB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
