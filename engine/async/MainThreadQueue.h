#pragma once
// Work posted from any thread, run on the main thread by the frame pump.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Item = std::function<void()>;

    /// Thread-safe. The item runs in the next pump that starts after this call.
    void Post(Item item);

    /// Runs a snapshot of the queue: items posted while it runs wait for the next pump.
    /// An item that throws is logged and the pump goes on. Returns how many ran.
    size_t Pump();

    bool Empty() const;

    /// Background work in flight (pool jobs, transfers) that will post here when done;
    /// the automation's "idle" waits for this to reach zero with the queue empty.
    void BeginWork() { _inFlight.fetch_add(1); }
    void EndWork() { _inFlight.fetch_sub(1); }
    int InFlight() const { return _inFlight.load(); }

private:
    mutable std::mutex _mutex;
    std::vector<Item> _items;
    std::atomic<int> _inFlight{0};
};

}  // namespace engine
