#pragma once
// Runtime: the engine instance of one run — scene, main-thread queue, worker pool,
// settings store, configuration, data and cache folders and random generator.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    // Files that can be fetched again, and the log. Empty: the data folder itself when
    // DataFolder is given (a run kept in one folder), else the default under the XDG
    // cache home.
    std::filesystem::path CacheFolder;
    // Relative paths of files and folders that an earlier version kept in the data folder
    // and that belong in the cache folder now; they are moved there at start (the log
    // always is).
    std::vector<std::string> EarlierCacheEntries;
    Configuration Config;
    bool Headless = true;
    bool OpenLogFile = true;
    unsigned WorkerThreads = 0;
};

class Runtime {
public:
    /// Takes the data and cache folders (throws DataFolderBusy when another process holds
    /// one), sweeps the temporary files a killed run left there, then moves the earlier
    /// version's cache entries from the data folder to the cache folder.
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();  // destroys the scene (destroy callbacks run), then the workers
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime of this run; throws if there is none.
    static Runtime& Current();
    static Runtime* TryCurrent();
    /// $XDG_DATA_HOME/blockshelf (or ~/.local/share/blockshelf).
    static std::filesystem::path DefaultDataFolder();
    /// $XDG_CACHE_HOME/blockshelf (or ~/.cache/blockshelf).
    static std::filesystem::path DefaultCacheFolder();
    static constexpr const char* LOG_FILE_NAME = "blockshelf.log";

    Scene& GetScene() { return *_scene; }
    MainThreadQueue& Queue() { return _queue; }
    ThreadPool& Pool() { return *_pool; }
    SettingsStore& Settings() { return _settings; }
    Configuration& Config() { return _config; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    /// Where fetched files that can be fetched again and the log live; may be DataFolder().
    const std::filesystem::path& CacheFolder() const { return _cacheFolder; }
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
    std::unique_ptr<DataFolderLock> _cacheLock;  // when the cache is a folder of its own
    SettingsStore _settings;
    Configuration _config;
    std::filesystem::path _dataFolder;
    std::filesystem::path _cacheFolder;
    engine::Random _random;
    bool _headless;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<SettingsAutosave> _autosave;
    Connection _autosaveTick;
    bool _shutDown = false;
    std::string _finalSaveError;
};

}  // namespace engine
