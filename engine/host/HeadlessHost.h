#pragma once
// Runs frames on a virtual clock where every frame lasts exactly 1/60 s, so a run
// is deterministic: "150 frames later" is 2.5 seconds later.
#include <cstdint>

namespace engine {

class Runtime;

class HeadlessHost {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr int IDLE_SETTLE_FRAMES = 3;

    explicit HeadlessHost(Runtime& runtime) : _runtime(runtime) {}

    void RunFrame();
    void RunFrames(int64_t count);
    /// Runs as many frames as `seconds` of virtual time takes (rounded up).
    int64_t RunSeconds(double seconds);
    /// Runs frames until IDLE_SETTLE_FRAMES frames in a row were quiet (no background
    /// work pending after the frame, and none delivered during it), for at most
    /// `wallSeconds` of real time; returns whether it got there. `frames` receives the count.
    bool RunUntilIdle(double wallSeconds, int64_t* frames = nullptr);

private:
    Runtime& _runtime;
};

}  // namespace engine
