#include "app/skinmaker/editor/EditorKeys.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinStamp.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace app::SkinMaker {

namespace {

struct Chord {
    bool ctrl = false, shift = false;
    std::string key;  // upper case for letters
};

Chord Parse(std::string_view text) {
    Chord c;
    // The key itself may be "+" only at the end, so split on the "+" before each part.
    while (true) {
        size_t plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 >= text.size()) break;
        std::string mod(text.substr(0, plus));
        std::transform(mod.begin(), mod.end(), mod.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (mod == "ctrl" || mod == "control" || mod == "cmd") c.ctrl = true;
        else if (mod == "shift") c.shift = true;
        text.remove_prefix(plus + 1);
    }
    c.key = std::string(text);
    if (c.key.size() == 1) c.key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c.key[0])));
    return c;
}

}  // namespace

bool HandleEditorKey(PanelSkinMakerController& e, std::string_view text) {
    if (!e.Editing()) return false;
    const Chord c = Parse(text);
    if (c.key == "Escape") {
        e.OnCancelClicked();
        return true;
    }
    if (e.PaintingBlocked() || e.PaletteVisible()) return false;
    if (c.ctrl) {
        if (c.key == "Z" && !c.shift) e.Undo();
        else if (c.key == "Y" || (c.key == "Z" && c.shift)) e.Redo();
        else return false;
        return true;
    }
    if (c.key.size() != 1) return false;
    const char k = c.key[0];
    switch (k) {
        case 'F': e.SetActiveBtnMakerColor(TOOL_FILL); return true;
        case 'E': e.SetActiveBtnMakerColor(TOOL_ERASER); return true;
        case 'I': e.SetActiveBtnMakerColor(TOOL_COLOR_PICKER); return true;
        case 'B': e.SetActiveBtnMakerColor(TOOL_BRUSH); return true;
        case 'G': e.SetActiveBtnMakerColor(TOOL_BUCKET); return true;
        case 'M': e.SetMirror(!e.mirror); return true;
        case '[': e.SelectSize(std::max(0, e.currentCountDrawPixels - 1)); return true;
        case ']': e.SelectSize(std::min(BRUSH_SIZE_COUNT - 1, e.currentCountDrawPixels + 1)); return true;
        default: break;
    }
    if (k >= '1' && k < '1' + BRUSH_SIZE_COUNT) {
        e.SelectSize(k - '1');
        return true;
    }
    return false;
}

void EditorKeys::OnKey(const char* key) {
    if (auto* e = editor.Get()) HandleEditorKey(*e, key);
}

void EditorKeys::OnFrame() {
    // The name and hex fields and the questions take the keyboard while they need it;
    // it comes back here once they let go.
    auto& events = engine::ui::UiSystem::Of(GetScene()).Events();
    if (!events.Focus() && editor && editor->Editing()) events.SetFocus(this);
}

void EditorKeys::OnDisabled() {
    auto& events = engine::ui::UiSystem::Of(GetScene()).Events();
    if (events.Focus() == this) events.SetFocus(nullptr);
}

}  // namespace app::SkinMaker
