#pragma once
// The full-screen start-up screen: a bar that fills in 2.5 seconds, then hides itself.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace app {

class LoadingScreen : public engine::Component {
public:
    static constexpr float DURATION_SECONDS = 2.5f;

    engine::Ref<engine::ui::Image> imageFilledProgress;

    /// Fills the bar in hundredths over 2.5 s and ends 2.5 s after it starts. The caller
    /// runs it as its own routine: the screen deactivates itself when the bar is full.
    engine::Routine StartAnimLoading();

    std::string TypeName() const override { return "LoadingScreen"; }
};

}  // namespace app
