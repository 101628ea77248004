#pragma once
// ScalerMatchController: a screen's preferred UI scaling. While its object is enabled
// the canvas scaler matches width (0) or height (1) by `match`; with `leaveMatch` set,
// that weight is set when the object is disabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine::ui {
class CanvasScaler;
}

namespace app {

class ScalerMatchController : public engine::Component {
public:
    float match = 0;
    /// A fixed weight rather than the one found on enabling: whoever opens the screen may
    /// have set `match` already, and recording that would keep it after the screen is left.
    std::optional<float> leaveMatch;
    /// The scaler to drive; the nearest one among the parents when unset.
    engine::Ref<engine::ui::CanvasScaler> scaler;

    std::string TypeName() const override { return "ScalerMatchController"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace app
