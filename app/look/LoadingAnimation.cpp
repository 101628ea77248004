#include "app/look/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

void LoadingAnimation::OnStart() {
    _started = true;
    Spin();
}

// The target is set after the component is added, so the first spin waits for the start.
void LoadingAnimation::OnEnabled() {
    if (_started) Spin();
}

void LoadingAnimation::OnDisabled() { _spin.Kill(); }

void LoadingAnimation::Spin() {
    engine::Ref<engine::GameObject> target = animationTarget;
    if (!target || _spin.IsActive()) return;
    _spin = GetScene()
        .Tweens()
        .RotateBy([target] { return target->LocalRotation(); }, [target](engine::Quaternion q) { target->SetLocalRotation(q); },
                  -360.0f, {0, 0, 1}, TURN_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(*target);
}

}  // namespace app
