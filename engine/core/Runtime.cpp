#include "engine/core/Runtime.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : _pool(std::make_unique<ThreadPool>(options.WorkerThreads)),
      _config(std::move(options.Config)),
      _dataFolder(options.DataFolder.empty() ? DefaultDataFolder() : options.DataFolder),
      _headless(options.Headless) {
    if (g_current) throw std::logic_error("Only one runtime may exist at a time");
    Files::CreateDirectory(_dataFolder);
    _lock = std::make_unique<DataFolderLock>(_dataFolder);
    g_current = this;
    if (options.OpenLogFile) Log::OpenFile(_dataFolder / "blockshelf.log");
    uintmax_t staleBytes = 0;
    if (size_t stale = _lock->RemoveStaleTemporaries(&staleBytes))
        Log::Info("Removed {} temporary files ({} bytes) left by an earlier run", stale, staleBytes);
    _settings.Open(_dataFolder / "settings.json");
    _scene = std::make_unique<Scene>(_queue);
    _autosave = std::make_unique<SettingsAutosave>(_settings, _queue, *_pool);
    _autosaveTick = _scene->EndPhase.Subscribe([this] { _autosave->Tick(_scene->Clock().UnscaledTime()); });
}

Runtime::~Runtime() {
    Shutdown();
    _scene.reset();
    _pool.reset();  // joins; work still queued finishes and posts into the queue
    DestroySuspendedTasks();
    g_current = nullptr;
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    _scene->DestroyAll();
    _autosaveTick.Disconnect();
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

std::filesystem::path Runtime::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "blockshelf";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "blockshelf";
}

}  // namespace engine
