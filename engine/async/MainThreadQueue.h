#pragma once
// Work posted from any thread, run on the main thread by the frame pump.
#include <cstdint>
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
    /// How many items Pump has run in all; main thread.
    uint64_t RunCount() const { return _runCount; }

    bool Empty() const;

    /// Background work in flight (pool jobs, transfers) that will post here when done;
    /// the automation's "idle" waits for this to reach zero with the queue empty.
    /// Work that delivers a result posts it before its EndWork.
    void BeginWork();
    void EndWork();
    int InFlight() const;

    /// Nothing queued and nothing in flight, read together: a worker that posts and then
    /// ends its work between two separate reads would otherwise look idle.
    bool Idle() const;

private:
    mutable std::mutex _mutex;
    std::vector<Item> _items;
    int _inFlight = 0;  // under _mutex, with _items
    uint64_t _runCount = 0;
};

}  // namespace engine
