/*
 * Turns the device's safe area into anchor fractions once, at start, and sets them on this
 * object's rect.
 */
#include "app/browse/AnyObjSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

std::pair<engine::Vec2, engine::Vec2> AnyObjSafeArea::AnchorsFor(engine::ui::UiRect safe, engine::Vec2 screen) {
    // Fills the parent when the screen has no size yet, avoiding a division by zero.
    if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
    // On a 1000 pixel wide screen, x 100 and width 800 give 0.1 and 0.9.
    return {{safe.x / screen.x, 0}, {(safe.x + safe.w) / screen.x, (safe.y + safe.h) / screen.y}};
}

void AnyObjSafeArea::OnStart() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(GetScene());
    auto [min, max] = AnchorsFor(ui.SafeArea(), ui.ScreenSize());
    rect->SetAnchors(min, max);
}

}  // namespace app
