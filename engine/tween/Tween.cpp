#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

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

bool Tween::Step(float dt) {
    if (_killed) return false;
    if (TargetGone()) {
        _killed = true;
        return false;
    }
    try {
        if (!_begun) {
            _delayElapsed += dt;
            if (_delayElapsed + 1e-6f < Delay) return true;
            dt = _delayElapsed - Delay;  // leftover runs the tween this frame
            if (dt < 0) dt = 0;
            _begun = true;
            Begin();
        }
        _elapsed += dt;
        for (;;) {
            bool stepDone = Duration <= 0 || _elapsed + 1e-6f >= Duration;
            if (!stepDone) {
                float t = _elapsed / Duration;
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
            _elapsed -= Duration;
            if (_elapsed <= 1e-6f) {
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
