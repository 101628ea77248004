/*
 * Moves the keyboard focus to and from this component and turns an Escape key press into a call of
 * OnEscape, when one is set.
 */
#include "app/yourskins/EscapeKey.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <string_view>

namespace app {

void EscapeKey::Take(bool focused) {
    engine::ui::EventSystem& events = engine::ui::UiSystem::Of(GetScene()).Events();
    // Focus that has since moved to something else is left there.
    if (focused) events.SetFocus(this);
    else if (events.Focus() == this) events.SetFocus(nullptr);
}

void EscapeKey::OnKey(const char* key) {
    if (std::string_view(key) == "Escape" && OnEscape) OnEscape();
}

}  // namespace app
