#pragma once
// Short messages over the app, queued like the phone's toasts: one at a time, each for
// its seconds from the frame the overlay first draws it. Every toast is also recorded.
#include <deque>
#include <string>
#include <vector>

namespace engine {

struct Toast {
    std::string Text;
    double Seconds = 0;
    double Start = -1;  // time of the first Active call that showed it; -1 while waiting
};

struct ToastRecord {
    std::string Text;
    double Seconds = 0;
};

class Toasts {
public:
    static constexpr double SHORT_SECONDS = 2.0;

    /// Queues a toast; a duration that is not a positive number becomes SHORT_SECONDS.
    void Show(std::string text, double seconds = SHORT_SECONDS);
    /// The toasts to draw at `now` (frame-clock seconds); drops those that have expired.
    std::vector<Toast> Active(double now);

    size_t Pending() const { return _queue.size(); }
    const std::vector<ToastRecord>& Records() const { return _records; }

private:
    std::deque<Toast> _queue;
    std::vector<ToastRecord> _records;
};

}  // namespace engine
