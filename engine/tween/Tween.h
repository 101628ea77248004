#pragma once
// Tween: drives a value from its start (read at the first step) to an end over a
// duration with an ease. Tweens are owned by the TweenManager; callers hold TweenHandle.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    virtual ~Tween() = default;

    float Duration = 0;
    float Delay = 0;
    Ease Curve = DEFAULT_EASE;
    int Loops = 1;  // -1 endless
    LoopType Loop = LoopType::Restart;
    std::function<void()> OnUpdate, OnStepComplete, OnComplete;

    /// A tween whose target is destroyed dies silently at its next step.
    void SetTarget(const Object& target) {
        _targetLife = target.Life();
        _target = &target;
        _hasTarget = true;
    }
    const void* Target() const { return _target; }
    bool Alive() const { return !_killed; }
    void Kill() { _killed = true; }

    /// Advances by dt; false once the tween is finished or killed.
    bool Step(double dt);
    int64_t CreatedFrame = 0;

protected:
    virtual void Begin() = 0;             // read the start value
    virtual void Apply(float eased) = 0;  // set the value for an eased fraction

private:
    bool TargetGone() const { return _hasTarget && !(_targetLife && _targetLife->Alive); }
    void Callback(const std::function<void()>& fn);

    std::shared_ptr<LifeToken> _targetLife;
    const void* _target = nullptr;
    bool _hasTarget = false;
    bool _killed = false;
    bool _begun = false;
    // Double: 150 float steps of 1/60 fall short of 2.5 s by more than any sane epsilon.
    double _delayElapsed = 0;
    double _elapsed = 0;
    int _completedLoops = 0;
};

template <typename T>
T TweenLerp(const T& a, const T& b, float e) { return a + (b - a) * e; }
template <>
inline int TweenLerp<int>(const int& a, const int& b, float e) {
    return static_cast<int>(std::nearbyint(a + (b - a) * static_cast<double>(e)));  // half to even
}
template <>
inline Color TweenLerp<Color>(const Color& a, const Color& b, float e) { return Color::LerpUnclamped(a, b, e); }

/// Tween of a value type through a getter and a setter.
template <typename T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    void Begin() override { _start = _getter(); }
    void Apply(float e) override { _setter(e >= 1.0f && e <= 1.0f ? _end : TweenLerp(_start, _end, e)); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};

/// Relative rotation about a local axis: rot(e) = q0 * axis_angle(delta * e, axis).
class RotateAddTween : public Tween {
public:
    RotateAddTween(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, float deltaDegrees, Vec3 axis)
        : _getter(std::move(getter)), _setter(std::move(setter)), _delta(deltaDegrees), _axis(axis) {}

protected:
    void Begin() override { _start = _getter(); }
    void Apply(float e) override { _setter(_start * Quaternion::AxisAngle(_delta * e, _axis)); }

private:
    std::function<Quaternion()> _getter;
    std::function<void(Quaternion)> _setter;
    Quaternion _start;
    float _delta;
    Vec3 _axis;
};

/// A tween without a value: runs its callback once the delay has passed.
class DelayedCallTween : public Tween {
protected:
    void Begin() override {}
    void Apply(float) override {}
};

/// Weak handle to a tween, with a fluent setup.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    bool IsActive() const {
        auto t = _tween.lock();
        return t && t->Alive();
    }
    void Kill() const {
        if (auto t = _tween.lock()) t->Kill();
    }
    TweenHandle& SetEase(Ease e) { if (auto t = _tween.lock()) t->Curve = e; return *this; }
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto t = _tween.lock()) { t->Loops = loops; t->Loop = type; }
        return *this;
    }
    TweenHandle& SetDelay(float seconds) { if (auto t = _tween.lock()) t->Delay = seconds; return *this; }
    TweenHandle& SetTarget(const Object& target) { if (auto t = _tween.lock()) t->SetTarget(target); return *this; }
    TweenHandle& OnComplete(std::function<void()> fn) { if (auto t = _tween.lock()) t->OnComplete = std::move(fn); return *this; }
    TweenHandle& OnUpdate(std::function<void()> fn) { if (auto t = _tween.lock()) t->OnUpdate = std::move(fn); return *this; }
    TweenHandle& OnStepComplete(std::function<void()> fn) { if (auto t = _tween.lock()) t->OnStepComplete = std::move(fn); return *this; }

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace engine
