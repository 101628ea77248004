#pragma once
// The skin maker's keyboard: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, a letter picks
// each tool (F fill all, E eraser, I picker, B brush, G region fill), M turns mirror
// painting on or off, 1 to 5 pick a size and [ and ] step it, Escape leaves as the
// close button does. Key names arrive as "Ctrl+Shift+Z"; letters in either case.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace app::SkinMaker {

class PanelSkinMakerController;

/// Applies one key to the editor; false when the key means nothing here.
bool HandleEditorKey(PanelSkinMakerController& editor, std::string_view key);

/// Sits on the drawing screen and takes the keyboard whenever nothing else has it.
class EditorKeys : public engine::Component, public engine::ui::IKeyboardFocus {
public:
    engine::Ref<PanelSkinMakerController> editor;

    void OnTextInput(const char*) override {}
    void OnKey(const char* key) override;
    void OnFocusLost() override {}
    std::string TypeName() const override { return "EditorKeys"; }

protected:
    void OnFrame() override;
    void OnDisabled() override;
};

}  // namespace app::SkinMaker
