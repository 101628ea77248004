/*
 * Turns wheel movement into a bounded change of the camera's field of view.
 */
#include "app/skinmaker/editor/PreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace app::SkinMaker {

void PreviewZoom::OnScroll(engine::ui::PointerData& e) {
    auto* cam = camera.Get();
    if (!cam || e.ScrollDelta.y == 0) return;
    // The power makes steps multiply: two lines up from 40 give 40 * 0.9 * 0.9 = 32.4.
    float fov = cam->FieldOfView() * std::pow(STEP_PER_LINE, e.ScrollDelta.y);
    cam->SetFieldOfView(std::clamp(fov, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW));
}

}  // namespace app::SkinMaker
