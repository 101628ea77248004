/*
 * Runs a linear tween over a counter from 0 to 100 and copies it to the bar, so a count of 50
 * gives a fill of 0.5.
 */
#include "app/browse/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

#include <memory>

namespace app {

engine::Routine LoadingScreen::StartAnimLoading() {
    auto counter = std::make_shared<int>(0);
    engine::Ref<engine::ui::Image> image = imageFilledProgress;
    engine::Ref<engine::GameObject> screen(&Owner());
    GetScene()
        .Tweens()
        .To<int>([counter] { return *counter; }, [counter](int v) { *counter = v; }, 100, DURATION_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnUpdate([counter, image] { image->SetFillAmount(static_cast<float>(*counter) / 100.0f); })
        .OnComplete([screen] { screen->SetActive(false); });
    // Waits on its own clock, not on the tween's completion; both are given the same duration.
    co_await engine::WaitSeconds{DURATION_SECONDS};
}

}  // namespace app
