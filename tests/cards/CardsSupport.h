#pragma once
// What the texture and card tests share: a fresh cache per runtime and ready-texture
// files written into the data folder.
#include "TestRuntime.h"
#include "app/catalog/Local.h"
#include "app/textures/LoadTextures.h"
#include "app/textures/TextureCache.h"
#include "engine/async/Task.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/Files.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace cards_test {

/// Forgets what an earlier runtime of the process left in the static caches.
inline void ResetCaches() {
    app::TextureCache::ReleaseAll();
    app::LoadTextures::ResetForTests();
    app::Local::ResetForTests();
}

/// A ready-texture file of `payloadBytes` bytes of payload under Local.Path + path.
inline void WriteReady(const std::string& path, size_t payloadBytes, int32_t w, int32_t h) {
    std::vector<uint8_t> payload(payloadBytes, 0x5a);
    engine::Files::WriteAllBytes(app::Local::Path() + path, engine::ReadyTextureFile::Build(payload, w, h));
}

/// A 64 x 64 ETC2 RGB icon.
inline void WriteIcon(const std::string& path) { WriteReady(path, 2048, 64, 64); }

/// Runs frames until the task is done; file reads finish on the pool in real time.
template <typename T>
bool Await(engine::HeadlessHost& host, const engine::Task<T>& task, double wallSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
        host.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return task.IsCompleted();
}

/// Runs n frames of 1/60 s, each once no background work is in flight, so file reads and
/// decodes take no virtual time however busy the machine is.
inline void SettledFrames(engine::Runtime& runtime, engine::HeadlessHost& host, int n) {
    for (int i = 0; i < n; ++i) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (runtime.Queue().InFlight() != 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        host.RunFrame();
    }
}
inline void SettledSeconds(engine::Runtime& runtime, engine::HeadlessHost& host, double seconds) {
    SettledFrames(runtime, host, static_cast<int>(std::ceil(seconds * 60 - 1e-9)));
}

}  // namespace cards_test
