/*
 * Each tick checks whether the store is dirty and, once the delay has passed, hands a snapshot to
 * the pool. The outcome is posted back to the main thread, which marks the revision saved or
 * schedules a retry. One write is in flight at a time, and the job holds the state weakly so that
 * a late result can tell the autosave is gone.
 */
#include "engine/io/SettingsAutosave.h"

#include <exception>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace engine {

// Touched on the main thread only: the pool's result comes back through the queue.
struct SettingsAutosave::State {
    bool InFlight = false;
    std::optional<double> DirtySince;
    double NotBefore = 0;
    bool Failing = false;
    double Now = 0;
};

SettingsAutosave::SettingsAutosave(SettingsStore& store, MainThreadQueue& queue, ThreadPool& pool)
    : _store(store), _queue(queue), _pool(pool), _state(std::make_shared<State>()) {}

SettingsAutosave::~SettingsAutosave() = default;

bool SettingsAutosave::WriteInFlight() const { return _state->InFlight; }

void SettingsAutosave::Tick(double now) {
    State& s = *_state;
    // Updated even while a write is in flight, since the failure handler counts its retry from
    // this clock.
    s.Now = now;
    if (s.InFlight || _store.File().empty()) return;
    if (!_store.Dirty()) {
        s.DirtySince.reset();
        return;
    }
    if (!s.DirtySince) s.DirtySince = now;
    // A change first seen at 10.0 is written by the first tick from 10.5 on. If that write fails
    // with the clock at 10.6, the next try waits until 15.6.
    if (now - *s.DirtySince < DELAY_SECONDS || now < s.NotBefore) return;

    auto snapshot = std::make_shared<SettingsStore::Snapshot>(_store.TakeSnapshot());
    auto write = _store.SnapshotWriter();
    std::weak_ptr<State> weak = _state;
    SettingsStore* store = &_store;
    MainThreadQueue* queue = &_queue;
    s.InFlight = true;
    queue->BeginWork();
    _pool.Submit([snapshot, write = std::move(write), weak, store, queue] {
        std::string error;
        try {
            write(*snapshot);
        } catch (const std::exception& e) {
            error = e.what();
        }
        queue->Post([snapshot, weak, store, error] {
            auto state = weak.lock();
            // The raw store pointer is used only past this check, so the store must outlive the
            // autosave.
            if (!state) return;  // the store went with its runtime
            state->InFlight = false;
            if (error.empty()) {
                // Names the snapshot's revision because the store may have changed again while the
                // pool was writing.
                store->MarkSaved(snapshot->Revision);
                state->DirtySince.reset();
                if (state->Failing) Log::Info("Settings saved again");
                state->Failing = false;
                return;
            }
            // One warning per run of failures: a full disk would otherwise fill the log.
            if (!state->Failing) Log::Warning("Settings could not be saved: {}", error);
            state->Failing = true;
            state->NotBefore = state->Now + RETRY_SECONDS;
        });
        queue->EndWork();
    });
}

}  // namespace engine
