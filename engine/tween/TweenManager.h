#pragma once
// Runs every tween of a scene (phase 6). A tween created in frame N first steps in N+1.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    explicit TweenManager(const FrameClock& clock) : _clock(clock) {}

    template <typename T>
    TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), duration);
    }
    /// Turns by `deltaDegrees` about a local axis, relative to the rotation at the first step.
    TweenHandle RotateBy(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, float deltaDegrees, Vec3 axis, float duration) {
        return Add(std::make_shared<RotateAddTween>(std::move(getter), std::move(setter), deltaDegrees, axis), duration);
    }
    TweenHandle DelayedCall(float delay, std::function<void()> callback);

    void Kill(TweenHandle& handle) { handle.Kill(); }
    /// Kills every tween whose target is `target`; returns how many.
    int KillByTarget(const Object& target);
    /// Kills every tween, endless loops and delayed calls included; no completion callbacks.
    int KillAll();

    void Step(double dt, int64_t frame);
    size_t ActiveCount() const;

private:
    TweenHandle Add(std::shared_ptr<Tween> tween, float duration);

    const FrameClock& _clock;
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace engine
