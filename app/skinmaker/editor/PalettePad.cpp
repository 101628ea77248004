/*
 * Forwards the screen position of each press and drag to the controller's GetColorPad; without a
 * controller it does nothing.
 */
#include "app/skinmaker/editor/PalettePad.h"

#include "app/skinmaker/editor/PanelSkinMakerController.h"

namespace app::SkinMaker {

void PalettePad::OnPointerDown(engine::ui::PointerData& e) {
    if (auto* c = controller.Get()) c->GetColorPad(e.Position);
}

void PalettePad::OnDrag(engine::ui::PointerData& e) {
    if (auto* c = controller.Get()) c->GetColorPad(e.Position);
}

}  // namespace app::SkinMaker
