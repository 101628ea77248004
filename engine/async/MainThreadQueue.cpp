/*
 * Collects callbacks under one mutex and runs them in batches on the thread that calls Pump. The
 * same mutex guards the in-flight count, so Idle judges both in one locked read.
 */
#include "engine/async/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(Item item) {
    std::lock_guard lock(_mutex);
    _items.push_back(std::move(item));
}

size_t MainThreadQueue::Pump() {
    std::vector<Item> batch;
    {
        std::lock_guard lock(_mutex);
        // The swap lets the items run unlocked; an item that calls Post would otherwise deadlock
        // on this non-recursive mutex.
        batch.swap(_items);
    }
    // Counted before the loop, so items that throw are included.
    _runCount += batch.size();
    for (auto& item : batch) {
        try {
            item();
        } catch (const std::exception& e) {
            Log::Error("Unhandled exception in a main-thread continuation: {}", e.what());
        } catch (...) {
            Log::Error("Unhandled non-standard exception in a main-thread continuation");
        }
    }
    return batch.size();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _items.empty();
}

void MainThreadQueue::BeginWork() {
    std::lock_guard lock(_mutex);
    ++_inFlight;
}

void MainThreadQueue::EndWork() {
    std::lock_guard lock(_mutex);
    --_inFlight;
}

int MainThreadQueue::InFlight() const {
    std::lock_guard lock(_mutex);
    return _inFlight;
}

bool MainThreadQueue::Idle() const {
    std::lock_guard lock(_mutex);
    return _items.empty() && _inFlight == 0;
}

}  // namespace engine
