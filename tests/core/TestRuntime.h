/*
 * Sets up and tears down the engine around a test: a folder, a runtime that stores its data there,
 * and a host that drives the runtime. Tests reach the scene through the accessors and advance time
 * with Frames.
 */
#pragma once
// A runtime in a fresh temporary data folder, with a headless host to run frames.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"

namespace testing_support {

// mkdtemp creates the folder and writes its unique name over the X's, so it needs a mutable
// buffer. The caller has to remove the folder.
inline std::filesystem::path MakeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("bs-" + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

struct TestRuntime {
    std::filesystem::path Dir = MakeTempDir("rt");
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;

    TestRuntime() {
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Host = std::make_unique<engine::HeadlessHost>(*Runtime);
    }
    ~TestRuntime() {
        // Reverse order of construction: the host was built on the runtime, and the runtime uses
        // the folder. The error code keeps a failed removal from throwing out of the destructor.
        Host.reset();
        Runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    engine::Scene& Scene() { return Runtime->GetScene(); }
    engine::GameObject& Root() { return Scene().Root(); }
    void Frames(int n) { Host->RunFrames(n); }
};

}  // namespace testing_support
