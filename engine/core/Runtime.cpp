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
    g_current = this;
    Files::CreateDirectory(_dataFolder);
    if (options.OpenLogFile) Log::OpenFile(_dataFolder / "blockshelf.log");
    _settings.Open(_dataFolder / "settings.json");
    _scene = std::make_unique<Scene>(_queue);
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
