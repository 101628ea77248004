#pragma once
// AnyObjSafeArea: keeps its rect out of notches and rounded corners. On its first
// frame the left, right and top edges move to the device's safe area; the bottom
// stays at the bottom of the screen. The anchors are fractions, so a later resize of a
// desktop window keeps the layout in proportion.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace app {

class AnyObjSafeArea : public engine::Component {
public:
    /// Anchors (min, max) for a safe area on a screen of `screen` pixels.
    static std::pair<engine::Vec2, engine::Vec2> AnchorsFor(engine::ui::UiRect safeArea, engine::Vec2 screen);

    std::string TypeName() const override { return "AnyObjSafeArea"; }

protected:
    void OnStart() override;
};

}  // namespace app
