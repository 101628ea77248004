/*
 * Loops the bar by having each pass's completion handler start the next one.
 */
#include "app/browse/LoadingScreenSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"

namespace app {

void LoadingScreenSource::LoadingScreenAnim() {
    engine::Ref<engine::ui::Slider> slider = loadingSlider;
    // Set before the tween is created, since its getter reads the slider's value; the maximum of 1
    // matches the tween's target.
    slider->SetValue(0);
    slider->SetMaxValue(1);
    engine::Ref<LoadingScreenSource> self(this);
    GetScene()
        .Tweens()
        .To<float>([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, 1.0f, PASS_SECONDS)
        .SetTarget(*slider)
        .OnComplete([self] {
            if (self && self->Owner().ActiveInHierarchy()) self->LoadingScreenAnim();
        });
}

}  // namespace app
