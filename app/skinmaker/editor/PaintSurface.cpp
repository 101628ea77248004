/*
 * Queues presses and releases as events arrive, for a consumer to collect with TakePresses.
 * OnPressBegan runs at once, ahead of that collection.
 */
#include "app/skinmaker/editor/PaintSurface.h"

#include <algorithm>

namespace app::SkinMaker {

// Swapping empties the queue, so each event is handed out once.
std::vector<PaintSurface::Press> PaintSurface::TakePresses() {
    std::vector<Press> out;
    out.swap(_presses);
    return out;
}

void PaintSurface::OnPointerDown(engine::ui::PointerData& e) {
    if (std::find(_held.begin(), _held.end(), e.PointerId) == _held.end()) _held.push_back(e.PointerId);
    _presses.push_back({true, e.Position, Fingers()});
    if (OnPressBegan) OnPressBegan(e.Position, Fingers());
}

void PaintSurface::OnPointerUp(engine::ui::PointerData& e) {
    auto it = std::find(_held.begin(), _held.end(), e.PointerId);
    // A release whose press did not begin here is dropped.
    if (it == _held.end()) return;
    _held.erase(it);
    _presses.push_back({false, e.Position, Fingers()});
}

void PaintSurface::OnDisabled() {
    // A press cut short by hiding the screen still ends its stroke.
    if (Held()) _presses.push_back({false, {}, 0});
    _held.clear();
}

}  // namespace app::SkinMaker
