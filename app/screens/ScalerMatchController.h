#pragma once
// ScalerMatchController: a screen's preferred UI scaling. While its object is enabled
// the canvas scaler matches width (0) or height (1) by `match`; with `restore` the
// earlier weight comes back when the object is disabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasScaler;
}

namespace app {

class ScalerMatchController : public engine::Component {
public:
    float match = 0;
    bool restore = false;
    /// The scaler to drive; the nearest one among the parents when unset.
    engine::Ref<engine::ui::CanvasScaler> scaler;
    float initialScale = 0;

    std::string TypeName() const override { return "ScalerMatchController"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace app
