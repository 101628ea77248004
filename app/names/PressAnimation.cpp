#include "app/names/PressAnimation.h"

#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <memory>

namespace app {

void PlayPressAnimation(engine::ui::RectTransform& rect, engine::TweenHandle& running) {
    running.Kill();
    engine::Ref<engine::ui::RectTransform> ref(&rect);
    // The second step replaces the handle so a later press can stop it too.
    engine::TweenHandle* slot = &running;
    running = engine::ui::TweenScale(rect, {0.9f, 0.9f}, 0.1f).OnComplete([ref, slot] {
        if (engine::ui::RectTransform* r = ref.Get())
            *slot = engine::ui::TweenScale(*r, {1, 1}, 0.25f).SetEase(engine::Ease::OutBack);
    });
}

}  // namespace app
