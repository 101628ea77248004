/*
 * Advances one tween by a time step: waits out the delay, reads the start value, then applies
 * eased fractions and fires callbacks as passes end. One large step can finish several passes. A
 * false return means the tween is dead, which also follows from a destroyed target or an exception
 * thrown by the getter or setter.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

// An ordinary exception from a callback is logged and the tween goes on; a MissingObject ends it.
void Tween::Callback(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const MissingObject&) {
        Kill();
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween callback: {}", e.what());
    }
}

bool Tween::Step(double dt) {
    constexpr double EPSILON = 1e-7;
    if (_killed) return false;
    if (TargetGone()) {
        _killed = true;
        return false;
    }
    try {
        if (!_begun) {
            _delayElapsed += dt;
            if (_delayElapsed + EPSILON < Delay) return true;
            dt = _delayElapsed - Delay;  // leftover runs the tween this frame
            if (dt < 0) dt = 0;
            _begun = true;
            Begin();
        }
        _elapsed += dt;
        for (;;) {
            bool stepDone = Duration <= 0 || _elapsed + EPSILON >= Duration;
            if (!stepDone) {
                float t = static_cast<float>(_elapsed / Duration);
                bool backwards = Loop == LoopType::Yoyo && (_completedLoops % 2 == 1);
                Apply(Evaluate(Curve, backwards ? 1 - t : t));
                Callback(OnUpdate);
                return !_killed;
            }
            bool backwards = Loop == LoopType::Yoyo && (_completedLoops % 2 == 1);
            Apply(backwards ? 0.0f : 1.0f);
            Callback(OnUpdate);
            ++_completedLoops;
            Callback(OnStepComplete);
            if (_killed) return false;
            if (Loops >= 0 && _completedLoops >= Loops) {
                Callback(OnComplete);
                _killed = true;
                return false;
            }
            if (Duration <= 0) return true;  // an endless zero-length loop steps once a frame
            // Time past the end carries over: with Duration 1 and _elapsed 2.3, an endless tween
            // finishes two passes and goes on at 0.3.
            _elapsed -= Duration;
            // Landing on the end returns here, so this frame keeps the end value instead of
            // jumping back to the start.
            if (_elapsed <= EPSILON) {
                _elapsed = 0;
                return true;
            }
        }
    } catch (const MissingObject&) {
        _killed = true;  // its target went away
        return false;
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween: {}", e.what());
        _killed = true;
        return false;
    }
}

}  // namespace engine
