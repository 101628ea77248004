/*
 * Owns the tweens, steps those created before the current frame and then drops the dead ones.
 * Kills only set a flag, so a callback can kill tweens during Step without shifting the list being
 * walked; ActiveCount leaves the flagged ones out until they are erased.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween, float duration) {
    tween->Duration = duration;
    tween->CreatedFrame = _clock.FrameCount();
    _tweens.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    auto tween = std::make_shared<DelayedCallTween>();
    tween->Delay = delay;
    tween->Curve = Ease::Linear;
    tween->OnComplete = std::move(callback);
    // With zero duration, the first step that gets past the delay completes at once and fires
    // OnComplete.
    return Add(std::move(tween), 0);
}

int TweenManager::KillByTarget(const Object& target) {
    int n = 0;
    for (auto& t : _tweens)
        if (t->Alive() && t->Target() == &target) {
            t->Kill();
            ++n;
        }
    return n;
}

int TweenManager::KillAll() {
    int n = 0;
    for (auto& t : _tweens)
        if (t->Alive()) {
            t->Kill();
            ++n;
        }
    return n;
}

void TweenManager::Step(double dt, int64_t frame) {
    // Index loop: tweens created by callbacks are appended and wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector.
        auto tween = _tweens[i];
        if (tween->Alive() && tween->CreatedFrame < frame) tween->Step(dt);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->Alive(); });
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return t->Alive(); });
}

}  // namespace engine
