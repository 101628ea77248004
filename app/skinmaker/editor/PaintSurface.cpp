#include "app/skinmaker/editor/PaintSurface.h"

namespace app::SkinMaker {

std::vector<PaintSurface::Press> PaintSurface::TakePresses() {
    std::vector<Press> out;
    out.swap(_presses);
    return out;
}

void PaintSurface::OnPointerDown(engine::ui::PointerData& e) {
    _held = true;
    _presses.push_back({true, e.Position});
    if (OnPressBegan) OnPressBegan(e.Position);
}

void PaintSurface::OnPointerUp(engine::ui::PointerData& e) {
    if (!_held) return;
    _held = false;
    _presses.push_back({false, e.Position});
}

void PaintSurface::OnDisabled() {
    // A press cut short by hiding the screen still ends its stroke.
    if (_held) _presses.push_back({false, {}});
    _held = false;
}

}  // namespace app::SkinMaker
