#pragma once
// Runtime: the engine instance of one run — scene, main-thread queue, worker pool,
// settings store, configuration, data folder and random generator.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/io/Configuration.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/SettingsAutosave.h"
#include "engine/io/SettingsStore.h"

namespace engine {

class Scene;

struct RuntimeOptions {
    std::filesystem::path DataFolder;  // empty: the default under the XDG data home
    Configuration Config;
    bool Headless = true;
    bool OpenLogFile = true;
    unsigned WorkerThreads = 0;
};

class Runtime {
public:
    /// Takes the data folder (throws DataFolderBusy when another process holds it), then
    /// sweeps the temporary files a killed run left there.
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();  // destroys the scene (destroy callbacks run), then the workers
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime of this run; throws if there is none.
    static Runtime& Current();
    static Runtime* TryCurrent();
    /// $XDG_DATA_HOME/blockshelf (or ~/.local/share/blockshelf).
    static std::filesystem::path DefaultDataFolder();

    Scene& GetScene() { return *_scene; }
    MainThreadQueue& Queue() { return _queue; }
    ThreadPool& Pool() { return *_pool; }
    SettingsStore& Settings() { return _settings; }
    Configuration& Config() { return _config; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    engine::Random& Random() { return _random; }
    bool IsHeadless() const { return _headless; }

    /// No queued main-thread work and nothing running in the background.
    bool IsIdle() const { return _queue.Idle(); }

    /// Destroys the current scene's objects and runs no more frames, then writes the
    /// settings store if it still holds unsaved changes; idempotent.
    void Shutdown();
    /// Why the settings could not be written at shutdown; empty when they were.
    const std::string& FinalSaveError() const { return _finalSaveError; }

private:
    MainThreadQueue _queue;
    std::unique_ptr<ThreadPool> _pool;
    std::unique_ptr<DataFolderLock> _lock;
    SettingsStore _settings;
    Configuration _config;
    std::filesystem::path _dataFolder;
    engine::Random _random;
    bool _headless;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<SettingsAutosave> _autosave;
    Connection _autosaveTick;
    bool _shutDown = false;
    std::string _finalSaveError;
};

}  // namespace engine
