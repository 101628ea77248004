/*
 * Keeps a line's raw text apart from the cleaned text its label shows, and on a tap runs the copy
 * steps in order: clipboard, toast, press animation, then OnCopied.
 */
#include "app/names/TextCopyLine.h"

#include "app/names/PressAnimation.h"
#include "app/packs/AndroidBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

void TextCopyLine::OnCreated() {
    if (auto* button = Owner().GetComponent<engine::ui::Button>()) button->AddListener([this] { Copy(); });
}

const std::string& TextCopyLine::GetText() const { return _text; }

void TextCopyLine::SetText(const std::string& text) {
    _text = text;
    if (auto* label = Owner().GetComponent<engine::ui::Text>()) label->SetText(engine::DisplayText::Line(text));
}

void TextCopyLine::Copy() {
    // A copy is taken because OnCopied may call SetText on this same line, which would change a
    // reference to _text under the handler.
    const std::string text = GetText();
    engine::ui::UiSystem::Of(GetScene()).GetClipboard().SetText(text);
    // A toast that throws ends up as a log entry, so the animation and OnCopied still run.
    try {
        AndroidBridge::InsBridge().ShowToastShort(stringShowAlertMain);
    } catch (const std::exception&) {
        engine::Log::Info("{}", stringShowAlertMain);
    }
    if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) PlayPressAnimation(*rect, _press);
    if (OnCopied) OnCopied(text);
}

}  // namespace app
