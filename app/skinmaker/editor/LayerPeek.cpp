/*
 * Shows both layers from press to release. Disabling the button while held counts as a release, so
 * the peek cannot stay on; _held makes a second release harmless.
 */
#include "app/skinmaker/editor/LayerPeek.h"

#include "app/skinmaker/editor/PanelSkinMakerController.h"

namespace app::SkinMaker {

void LayerPeek::OnPointerDown(engine::ui::PointerData&) {
    _held = true;
    if (auto* c = controller.Get()) c->ShowBothLayers(true);
}

void LayerPeek::OnPointerUp(engine::ui::PointerData&) {
    if (!_held) return;
    _held = false;
    if (auto* c = controller.Get()) c->ShowBothLayers(false);
}

void LayerPeek::OnDisabled() {
    engine::ui::PointerData none;
    OnPointerUp(none);
}

}  // namespace app::SkinMaker
