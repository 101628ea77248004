#pragma once
// What the saved-skins half needs of the skin editor, and nothing more: the editor
// fills these in when the two halves are put together. Every hook may be left empty.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <functional>
#include <string>

namespace app {

struct SkinEditorHooks {
    /// Starts an edit on a copy of `texture` (null: the template's own skin). The
    /// texture is only read during the call; the caller destroys it afterwards.
    std::function<void(engine::Ref<engine::Texture> texture, bool isNew)> InitNewCurrent3DModel;
    /// Hides the drawing screen and ends the edit.
    std::function<void()> CloseDrawScreen;
    /// The texture being painted (null when there is none).
    std::function<engine::Ref<engine::Texture>()> EditedTexture;
    /// The model picker's index (the template the skin is made on).
    std::function<int()> ModelIndex;
    std::function<void(int)> SetModelIndex;
    /// Puts a name into the editor's name field as typing would (its change runs the
    /// name check), and tints the field's text.
    std::function<void(const std::string&)> SetNameField;
    std::function<void(engine::Color)> TintNameField;
    /// Empties the undo list.
    std::function<void()> ClearUndo;
    /// Marks the edit as saved (nothing left to lose when leaving).
    std::function<void()> MarkSaved;
    /// An edit is open with paint that was never saved.
    std::function<bool()> HasUnsavedPaint;
    /// Readies the model for its icon (both layers, start rotation) and captures it; the
    /// callback owns the icon texture and may run before CaptureIcon returns.
    std::function<void(std::function<void(engine::Ref<engine::Texture> icon)>)> CaptureIcon;
};

}  // namespace app
