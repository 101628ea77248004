#pragma once
// The busy indicator: a slider that runs from empty to full every 2.5 seconds for as
// long as its object stays active.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Slider;
}

namespace app {

class LoadingScreenSource : public engine::Component {
public:
    static constexpr float PASS_SECONDS = 2.5f;

    engine::Ref<engine::ui::Slider> loadingSlider;

    /// Starts, or restarts from empty, the bar. Show the object first; hide it to stop
    /// the loop after the pass under way.
    void LoadingScreenAnim();

    std::string TypeName() const override { return "LoadingScreenSource"; }
};

}  // namespace app
