/*
 * Turns the target by -360 degrees about the z axis every 3 seconds, at constant speed and without
 * end; with no target it does nothing.
 */
#include "app/core/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

void LoadingAnimation::OnStart() {
    engine::Ref<engine::GameObject> target = animationTarget;
    if (!target) return;
    GetScene()
        .Tweens()
        .RotateBy([target] { return target->LocalRotation(); }, [target](engine::Quaternion q) { target->SetLocalRotation(q); },
                  -360.0f, {0, 0, 1}, TURN_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(*target);
}

}  // namespace app
