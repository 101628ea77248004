/*
 * Shows queued messages one after another, driven by the time the caller passes to Active.
 */
#include "engine/platform/Toasts.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Toasts::Show(std::string text, double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) seconds = SHORT_SECONDS;
    Log::Info("Toast: {}", text);
    _records.push_back({text, seconds});
    _queue.push_back({std::move(text), seconds, -1});
}

std::vector<Toast> Toasts::Active(double now) {
    while (!_queue.empty()) {
        Toast& head = _queue.front();
        // Time starts at the front of the queue, not in Show: a 2 s toast first seen at 5.0 is
        // dropped at 7.0, and the next starts then.
        if (head.Start < 0) head.Start = now;
        if (now < head.Start + head.Seconds) return {head};
        _queue.pop_front();
    }
    return {};
}

}  // namespace engine
