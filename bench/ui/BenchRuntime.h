/*
 * Sets up a runtime on a fresh temporary folder, then a host that drives it, and takes them down
 * in reverse. Scenes derive from it, so both exist before a derived constructor starts to build
 * objects.
 */
#pragma once
// A headless runtime on a 540x960 screen with its own data folder, removed afterwards:
// what the UI benchmarks build their scenes in.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/ui/UiSystem.h"

struct BenchRuntime {
    std::filesystem::path Dir;
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;

    explicit BenchRuntime(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        Dir = mkdtemp(pattern.data());
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Host = std::make_unique<engine::HeadlessHost>(*Runtime);
        engine::ui::UiSystem::Of(Runtime->GetScene()).SetScreenSize(540, 960);
    }
    // The host was built on a reference to the runtime, so it must go first. The folder is removed
    // last, and a failure there is ignored.
    ~BenchRuntime() {
        Host.reset();
        Runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    BenchRuntime(const BenchRuntime&) = delete;
    BenchRuntime& operator=(const BenchRuntime&) = delete;
};
