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
        batch.swap(_items);
    }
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

}  // namespace engine
