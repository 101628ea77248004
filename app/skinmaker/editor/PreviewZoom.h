#pragma once
// PreviewZoom: the mouse wheel over the 3D view narrows or widens the camera's field
// of view, within limits, so the model shows larger or smaller.
#include "engine/core/Component.h"
#include "engine/render3d/Camera.h"
#include "engine/ui/PointerEvents.h"

namespace app::SkinMaker {

class PreviewZoom : public engine::Component, public engine::ui::IScrollHandler {
public:
    static constexpr float MIN_FIELD_OF_VIEW = 12;
    static constexpr float MAX_FIELD_OF_VIEW = 45;
    /// Each wheel line scales the field of view by this much (up zooms in).
    static constexpr float STEP_PER_LINE = 0.9f;

    engine::Ref<engine::render3d::Camera> camera;

    void OnScroll(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "PreviewZoom"; }
};

}  // namespace app::SkinMaker
