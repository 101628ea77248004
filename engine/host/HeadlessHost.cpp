#include "engine/host/HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/StopSignals.h"

namespace engine {

void HeadlessHost::RunFrame() { _runtime.GetScene().RunFrame(FRAME_SECONDS); }

void HeadlessHost::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count && !StopSignals::Requested(); ++i) RunFrame();
}

int64_t HeadlessHost::RunSeconds(double seconds) {
    auto frames = static_cast<int64_t>(std::ceil(seconds / FRAME_SECONDS - 1e-6));
    RunFrames(frames);
    return frames;
}

bool HeadlessHost::RunUntilIdle(double wallSeconds, int64_t* frames) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
    int64_t count = 0;
    int quietFrames = 0;
    // Idle must hold for a few frames running: a routine that polls a finished task
    // starts its next transfer only in the frame after. A frame that delivered a result
    // is not quiet either, though nothing is pending after it: on a busy machine a
    // transfer started in one frame's routines can be answered before that frame's pump,
    // so a chain of them would otherwise look idle after every step.
    MainThreadQueue& queue = _runtime.Queue();
    while (quietFrames < IDLE_SETTLE_FRAMES && Clock::now() < deadline && !StopSignals::Requested()) {
        const uint64_t ranBefore = queue.RunCount();
        RunFrame();
        ++count;
        if (_runtime.IsIdle() && queue.RunCount() == ranBefore) {
            ++quietFrames;
        } else {
            quietFrames = 0;
            // Background work runs in real time: give it a moment between virtual frames.
            if (!_runtime.IsIdle() && queue.Empty()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    if (frames) *frames = count;
    return quietFrames >= IDLE_SETTLE_FRAMES;
}

}  // namespace engine
