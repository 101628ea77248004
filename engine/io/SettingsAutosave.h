#pragma once
// Writes the settings store to disk soon after it changes, so a kill or a crash loses at
// most the last second: a burst of changes becomes one write, taken as a snapshot on the
// main thread and written on the pool. Driven by the frame clock (Tick each frame).
#include <memory>
#include <optional>

namespace engine {

class MainThreadQueue;
class SettingsStore;
class ThreadPool;

class SettingsAutosave {
public:
    /// A change is written this long after the first unsaved change (the rest of the
    /// burst joins it).
    static constexpr double DELAY_SECONDS = 0.5;
    /// After a failed write, the next try waits this long.
    static constexpr double RETRY_SECONDS = 5.0;

    SettingsAutosave(SettingsStore& store, MainThreadQueue& queue, ThreadPool& pool);
    ~SettingsAutosave();
    SettingsAutosave(const SettingsAutosave&) = delete;
    SettingsAutosave& operator=(const SettingsAutosave&) = delete;

    /// Called once a frame with the unscaled clock time.
    void Tick(double now);
    bool WriteInFlight() const;

private:
    struct State;
    SettingsStore& _store;
    MainThreadQueue& _queue;
    ThreadPool& _pool;
    std::shared_ptr<State> _state;
};

}  // namespace engine
