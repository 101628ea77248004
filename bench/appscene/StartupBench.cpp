// Start-up from the runtime's construction to content ready (the click blocker lifted),
// against the storage emulator on loopback serving the 10,000-item catalog; the
// 2.5-second loading screen's share is counted apart.
#include "EmulatorProcess.h"
#include "app/browse/SceneController.h"
#include "app/catalog/Local.h"
#include "app/scene/AppScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SceneRegistry.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

// The start-up screen shows for 2.5 s: 150 frames of the virtual clock.
constexpr int LOADING_SCREEN_FRAMES = 150;

struct Fixture {
    testing_support::TempFolder Folder;
    std::unique_ptr<testing_support::EmulatorProcess> Emulator;

    Fixture() {
        std::string cmd = std::string(BLOCKSHELF_BIN_DIR) + "/catalog-gen --out '" + Folder.Path() + "/app' --large 10000 > /dev/null";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("catalog-gen failed");
        Folder.Write("credentials.json", R"({"app_key":"bench-app-key","app_secret":"bench-app-secret","refresh_token":"bench-refresh-token"})");
        Emulator = std::make_unique<testing_support::EmulatorProcess>(
            std::vector<std::string>{"--root", Folder.Path() + "/app", "--credentials", Folder.Path() + "/credentials.json"});
    }
};

void StartupToContentReady(benchmark::State& state) {
    static Fixture fixture;
    engine::Log::SetQuiet(getenv("BENCH_VERBOSE") == nullptr);
    int run = 0;
    double sums[3] = {0, 0, 0}, frameSum = 0;
    for (auto _ : state) {
        engine::RuntimeOptions options;
        options.DataFolder = fixture.Folder.Path() + "/data" + std::to_string(run++);
        options.OpenLogFile = false;
        auto& c = options.Config;
        c.Set("storage.api_url", fixture.Emulator->BaseUrl());
        c.Set("storage.content_url", fixture.Emulator->BaseUrl());
        c.Set("storage.app_key", "bench-app-key");
        c.Set("storage.app_secret", "bench-app-secret");
        c.Set("storage.refresh_token", "bench-refresh-token");
        c.Set("catalog.modsMapsSkinsTextureSeeds", "content-large.json");
        c.Set("catalog.servers", "servers.json");
        c.Set("catalog.wallpapers", "wallpapers.json");
        c.Set("catalog.addonMakerContent", "addonmaker.json");
        c.Set("catalog.names", "names.json");
        // From the runtime's construction, as a process start would make it, to the click
        // blocker lifted, with frames run back to back (the virtual clock counts 1/60 s each).
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime runtime(std::move(options));
        app::Local::ResetForTests();  // each run has its own data folder
        engine::HeadlessHost host(runtime);
        engine::SceneContext context{runtime, nullptr};
        app::BuildAppScene(context);
        const auto built = std::chrono::steady_clock::now();
        auto screenEnd = start;
        int frames = 0;
        auto blocked = [] { return !app::SceneController::Instance || app::SceneController::Instance->ClickBlockerShown(); };
        while ((frames <= LOADING_SCREEN_FRAMES || blocked()) && frames < 100000) {
            host.RunFrame();
            if (++frames == LOADING_SCREEN_FRAMES) screenEnd = std::chrono::steady_clock::now();
        }
        const auto end = std::chrono::steady_clock::now();
        const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Means over the runs, as the time is.
        const auto mean = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
        // The runtime and the scene, then the loading screen: 2.5 s of the clock, which the
        // token request waits for, so a user waits 2.5 s plus what follows (run unpaced,
        // the screen costs only its frames). After it: the token request, the transfers
        // and the parse.
        sums[0] += ms(built - start);
        sums[1] += ms(screenEnd - built);
        sums[2] += ms(end - screenEnd);
        frameSum += frames;
        state.counters["frames"] = mean(frameSum);
        state.counters["scene_build_ms"] = mean(sums[0]);
        state.counters["loading_screen_ms"] = mean(sums[1]);
        state.counters["after_screen_ms"] = mean(sums[2]);
        state.counters["items"] = static_cast<double>(app::SceneController::Instance->Items.AllObjList.size());
        runtime.Shutdown();
    }
}
BENCHMARK(StartupToContentReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
