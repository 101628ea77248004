#pragma once
// The undo list of the skin editor. Each entry is the picture before one stroke; the
// picture after the last stroke joins the list only when the user first undoes, so
// ten strokes can be undone and the list never holds more than eleven entries.
#include "engine/core/Math.h"
#include "engine/gfx/Color32.h"

#include <optional>
#include <vector>

namespace app::SkinMaker {

/// One snapshot: the current colour, every pixel of the skin, the tool at the time.
struct SaveStep {
    engine::Color Color;
    std::vector<engine::Color32> pixels;
    int IntIdButton = 0;
};

class SaveSteps {
public:
    static constexpr int MaxCountSaveStep = 10;

    /// A stroke ended: drops what could be redone and the oldest entry beyond the
    /// limit, then appends the picture from before the stroke.
    void AddSaveStep(SaveStep beforeStroke);
    /// Steps back; `current` is the picture on screen now. The entry to restore, or
    /// nothing when there is nothing to undo.
    const SaveStep* Undo(SaveStep current);
    /// Steps forward; the entry to restore, or nothing when there is nothing to redo.
    const SaveStep* Redo();
    void Clear();

    bool UndoEnabled() const { return _undoEnabled; }
    bool RedoEnabled() const { return _redoEnabled; }
    int CurrentId() const { return _current; }
    int Count() const { return static_cast<int>(_steps.size()); }
    const std::vector<SaveStep>& Steps() const { return _steps; }
    bool NeedAddToList() const { return _needAdd; }

private:
    std::vector<SaveStep> _steps;
    int _current = 0;
    bool _needAdd = false;
    bool _undoEnabled = false;
    bool _redoEnabled = false;
};

}  // namespace app::SkinMaker
