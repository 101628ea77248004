/*
 * Turns key presses into calls on the editor while a skin is being edited. EditorKeys subscribes
 * to the UI's key event when enabled, skips keys already marked handled, and passes the rest to
 * HandleEditorKey. A true result marks the key handled, so later listeners can tell it was taken.
 */
#include "app/skinmaker/editor/EditorKeys.h"

#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinStamp.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app::SkinMaker {

bool HandleEditorKey(PanelSkinMakerController& e, const engine::ui::KeyPress& key) {
    if (!e.Editing()) return false;
    using engine::ui::KeyMods;
    // Escape comes before the blocked check, so it still reaches the editor while painting is
    // blocked or the palette is open.
    if (key.Is("Escape")) {
        e.OnCancelClicked();
        return true;
    }
    if (e.PaintingBlocked() || e.PaletteVisible()) return false;
    const KeyMods ctrl{.Ctrl = true}, ctrlShift{.Ctrl = true, .Shift = true};
    if (key.Is("Z", ctrl)) {
        e.Undo();
        return true;
    }
    if (key.Is("Y", ctrl) || key.Is("Z", ctrlShift)) {
        e.Redo();
        return true;
    }
    if (!key.Mods.None() || key.Key.size() != 1) return false;
    switch (key.Key[0]) {
        case 'F': e.SetActiveBtnMakerColor(TOOL_FILL); return true;
        case 'E': e.SetActiveBtnMakerColor(TOOL_ERASER); return true;
        case 'I': e.SetActiveBtnMakerColor(TOOL_COLOR_PICKER); return true;
        case 'B': e.SetActiveBtnMakerColor(TOOL_BRUSH); return true;
        case 'G': e.SetActiveBtnMakerColor(TOOL_BUCKET); return true;
        case 'M': e.SetMirror(!e.mirror); return true;
        // The size index stays within 0 and BRUSH_SIZE_COUNT - 1, so stepping past either end
        // selects the same size again.
        case '[': e.SelectSize(std::max(0, e.currentCountDrawPixels - 1)); return true;
        case ']': e.SelectSize(std::min(BRUSH_SIZE_COUNT - 1, e.currentCountDrawPixels + 1)); return true;
        default: break;
    }
    const char k = key.Key[0];
    // Digits count from 1 and size indices from 0: '3' selects index 2.
    if (k >= '1' && k < '1' + BRUSH_SIZE_COUNT) {
        e.SelectSize(k - '1');
        return true;
    }
    return false;
}

void EditorKeys::OnEnabled() {
    engine::Ref<EditorKeys> self(this);
    _keys = engine::ui::UiSystem::Of(GetScene()).Events().KeyPressed.Subscribe([self](engine::ui::KeyPress& key) {
        if (key.Handled || !self || !self->editor) return;
        if (HandleEditorKey(*self->editor, key)) key.Handled = true;
    });
}

void EditorKeys::OnDisabled() { _keys.Disconnect(); }

}  // namespace app::SkinMaker
