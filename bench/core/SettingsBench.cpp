// The settings autosave's two halves: the snapshot on the main thread (one frame pays
// it) and the write on the pool, for stores of favourite marks of growing size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/io/SettingsStore.h"

namespace {

void Fill(engine::SettingsStore& store, int64_t keys) {
    for (int64_t i = 0; i < keys; ++i) store.SetInt("mods/source/item-" + std::to_string(i) + ".mcaddon", 1);
}

void BM_SettingsSnapshot(benchmark::State& state) {
    engine::SettingsStore store;
    Fill(store, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(store.TakeSnapshot());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsSnapshot)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SettingsSnapshotWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "bs-bench-settings";
    std::filesystem::create_directories(dir);
    engine::SettingsStore store(dir / "settings.json");
    Fill(store, state.range(0));
    auto write = store.SnapshotWriter();
    for (auto _ : state) {
        store.SetInt("changed", static_cast<int64_t>(state.iterations()));
        write(store.TakeSnapshot());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSnapshotWrite)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
