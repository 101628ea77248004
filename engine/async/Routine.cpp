/*
 * Records what a routine waits for and decides when that wait is over. A co_await goes through
 * await_transform, which stores the kind, starting time and frame in the promise; the scheduler
 * later polls Ready with its current time and frame.
 */
#include "engine/async/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

void Routine::promise_type::BeginWait(WaitKind kind) {
    Kind = kind;
    // Drops the predicate of an earlier wait with its captures, so an overload that needs one sets
    // it after this call.
    Until = nullptr;
    const FrameClock& clock = Runtime::Current().GetScene().Clock();
    WaitStart = clock.Time();
    WaitFrameIndex = clock.FrameCount();
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitFrame) {
    BeginWait(WaitKind::Frame);
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds wait) {
    if (wait.Seconds <= 0) {
        BeginWait(WaitKind::Frame);
    } else {
        BeginWait(WaitKind::Seconds);
        Seconds = wait.Seconds;
    }
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
    BeginWait(WaitKind::Until);
    Until = std::move(wait.Predicate);
    return {};
}

bool Routine::promise_type::Ready(double now, int64_t frame) {
    // Virtual time sums 1/60 steps; the tolerance keeps "2.5 s" at exactly 150 frames.
    constexpr double TIME_EPSILON = 1e-7;
    if (frame <= WaitFrameIndex) return false;  // never resumes in the frame the wait began
    switch (Kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    // A wait of 0.5 begun at 2.0 ends once now reaches 2.5, less the tolerance.
    case WaitKind::Seconds: return now - WaitStart + TIME_EPSILON >= Seconds;
    // An empty predicate counts as met; calling it would throw.
    case WaitKind::Until: return !Until || Until();
    }
    return true;
}

}  // namespace engine
