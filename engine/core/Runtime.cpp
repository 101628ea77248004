/*
 * Brings one engine run up and down in a fixed order. Both folders are created and locked first,
 * then leftovers are swept and older cache files moved, and only after that are the log, settings,
 * scene and autosave set up. A file-level pointer names the one runtime: it is set once the locks
 * are held and cleared last in the destructor. The autosave ticks from the scene's EndPhase, so
 * Shutdown disconnects it before the final save.
 */
#include "engine/core/Runtime.h"

#include <stdexcept>

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/EarlierCacheMove.h"
#include "engine/io/Files.h"
#include "engine/io/XdgDirs.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : _pool(std::make_unique<ThreadPool>(options.WorkerThreads)),
      _config(std::move(options.Config)),
      _dataFolder(options.DataFolder.empty() ? DefaultDataFolder() : options.DataFolder),
      _cacheFolder(!options.CacheFolder.empty() ? options.CacheFolder
                   : options.DataFolder.empty() ? DefaultCacheFolder()
                                                : options.DataFolder),
      _headless(options.Headless) {
    if (g_current) throw std::logic_error("Only one runtime may exist at a time");
    Files::CreateDirectory(_dataFolder);
    _lock = std::make_unique<DataFolderLock>(_dataFolder);
    Files::CreateDirectory(_cacheFolder);
    std::error_code ec;
    // The comparison looks at the folders on disk, so both must exist by now; two spellings of one
    // path count as one folder, which is then locked only once.
    const bool ownCache = !std::filesystem::equivalent(_dataFolder, _cacheFolder, ec);
    if (ownCache) _cacheLock = std::make_unique<DataFolderLock>(_cacheFolder);
    g_current = this;
    uintmax_t staleBytes = 0;
    size_t stale = _lock->RemoveStaleTemporaries(&staleBytes);
    if (_cacheLock) stale += _cacheLock->RemoveStaleTemporaries(&staleBytes);
    EarlierCacheMove::Result moved;
    if (ownCache) {
        // Listed so that the old log is moved before Log::OpenFile opens a file of that name in
        // the cache folder.
        options.EarlierCacheEntries.insert(options.EarlierCacheEntries.begin(), LOG_FILE_NAME);
        moved = EarlierCacheMove::Run(_dataFolder, _cacheFolder, options.EarlierCacheEntries);
    }
    if (options.OpenLogFile) Log::OpenFile(_cacheFolder / LOG_FILE_NAME);
    if (stale) Log::Info("Removed {} temporary files ({} bytes) left by an earlier run", stale, staleBytes);
    if (moved.Moved) Log::Info("Moved {} cached files of an earlier version to {}", moved.Moved, _cacheFolder.string());
    for (const auto& problem : moved.Problems) Log::Warning("Moving the earlier cache: {}", problem);
    _settings.Open(_dataFolder / "settings.json");
    _scene = std::make_unique<Scene>(_queue);
    _autosave = std::make_unique<SettingsAutosave>(_settings, _queue, *_pool);
    _autosaveTick = _scene->EndPhase.Subscribe([this] { _autosave->Tick(_scene->Clock().UnscaledTime()); });
}

Runtime::~Runtime() {
    Shutdown();
    _scene.reset();
    _pool.reset();  // joins; work still queued finishes and posts into the queue
    // Follows the join, when the pool's threads are gone, and precedes clearing g_current, so
    // Current() still works during this cleanup.
    DestroySuspendedTasks();
    g_current = nullptr;
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    _scene->DestroyAll();
    _autosaveTick.Disconnect();
    // Asked after the destroy callbacks have run, so settings they change are part of this save.
    if (!_settings.Dirty()) return;
    try {
        _settings.Save();
    } catch (const std::exception& e) {
        _finalSaveError = e.what();
        Log::Error("The settings could not be saved: {}", _finalSaveError);
    }
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("No engine runtime is running");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

std::filesystem::path Runtime::DefaultDataFolder() { return XdgDirs::DataHome() / "blockshelf"; }

std::filesystem::path Runtime::DefaultCacheFolder() { return XdgDirs::CacheHome() / "blockshelf"; }

}  // namespace engine
