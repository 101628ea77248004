#pragma once
// The skin maker's keyboard: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, a letter picks
// each tool (F fill all, E eraser, I picker, B brush, G region fill), M turns mirror
// painting on or off, 1 to 5 pick a size and [ and ] step it, Escape leaves as the
// close button does. They are the app's shortcuts while an edit shows: keys a field or
// the focus ring takes never reach them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/KeyPress.h"

namespace app::SkinMaker {

class PanelSkinMakerController;

/// Applies one key to the editor; false when the key means nothing here.
bool HandleEditorKey(PanelSkinMakerController& editor, const engine::ui::KeyPress& key);

/// Sits on the drawing screen and listens to the keys nobody else took.
class EditorKeys : public engine::Component {
public:
    engine::Ref<PanelSkinMakerController> editor;
    std::string TypeName() const override { return "EditorKeys"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Connection _keys;
};

}  // namespace app::SkinMaker
