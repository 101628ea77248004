#pragma once
// The toolkit's automation commands: tap, drag, type, endedit, screenshot, screen,
// clipboard, the "layout" probe (every visible label and the rect its text covers),
// and the UI members of "get" (rect, text, isOn, value, interactable,
// alpha, sprite/texture, fillAmount).
namespace engine {

class AutomationDriver;

void RegisterUiAutomation(AutomationDriver& driver);

}  // namespace engine
