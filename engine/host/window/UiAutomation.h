#pragma once
// The toolkit's automation commands: tap, drag, type, endedit, key, text, wheel, hover,
// resize, screenshot, screen, clipboard, the "layout" probe (every visible label and
// the rect its text covers), the "window" probe (title, full screen, size, focus), and
// the UI members of "get" (rect, text, isOn, value, interactable, hovered, alpha,
// sprite/texture, fillAmount).
#include <nlohmann/json.hpp>

namespace engine {

class AutomationDriver;
namespace ui {
class EventSystem;
}

void RegisterUiAutomation(AutomationDriver& driver);
/// The path of the field being edited, else of the control the focus ring is on, else null.
nlohmann::json FocusPath(ui::EventSystem& events);

}  // namespace engine
