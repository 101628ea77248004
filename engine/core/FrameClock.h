#pragma once
// Frame time: delta, scaled time since start, frame count and the fixed step.
#include <algorithm>
#include <cstdint>

namespace engine {

class FrameClock {
public:
    static constexpr double MAX_DELTA = 1.0 / 3.0;

    /// Starts a new frame that lasted `realElapsed` seconds.
    void BeginFrame(double realElapsed) {
        _unscaledDelta = realElapsed;
        _delta = std::min(realElapsed, MAX_DELTA) * _timeScale;
        _time += _delta;
        _unscaledTime += realElapsed;
        ++_frameCount;
    }

    double Delta() const { return _delta; }
    double UnscaledDelta() const { return _unscaledDelta; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    int64_t FrameCount() const { return _frameCount; }

    double FixedDelta() const { return _fixedDelta; }
    void SetFixedDelta(double seconds) { _fixedDelta = std::max(seconds, 1e-4); }
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = std::max(scale, 0.0); }

    /// Frames per second the window host aims at; -1 leaves it to the host.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    double& FixedAccumulator() { return _fixedAccumulator; }

private:
    double _delta = 0, _unscaledDelta = 0, _time = 0, _unscaledTime = 0;
    double _fixedDelta = 0.02, _fixedAccumulator = 0, _timeScale = 1;
    int64_t _frameCount = 0;
    int _targetFrameRate = -1;
};

}  // namespace engine
