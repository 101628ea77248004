#include "app/skinmaker/editor/SaveSteps.h"

namespace app::SkinMaker {

void SaveSteps::AddSaveStep(SaveStep beforeStroke) {
    _needAdd = true;
    // Every entry after index _current - 1 goes: the undone strokes cannot come back.
    if (_current < Count()) _steps.erase(_steps.begin() + _current, _steps.end());
    _redoEnabled = false;
    if (Count() > MaxCountSaveStep - 1) _steps.erase(_steps.begin());
    _steps.push_back(std::move(beforeStroke));
    _current = Count();
    _undoEnabled = true;
}

const SaveStep* SaveSteps::Undo(SaveStep current) {
    // A disabled undo button never calls this; the guard keeps a stray call harmless.
    if (!_undoEnabled || _steps.empty()) return nullptr;
    if (_needAdd) {
        _steps.push_back(std::move(current));
        _needAdd = false;
    }
    _redoEnabled = true;
    if (_current > 0) --_current;
    if (_current == 0) _undoEnabled = false;
    return &_steps[_current];
}

const SaveStep* SaveSteps::Redo() {
    if (!_redoEnabled || _current + 1 >= Count()) return nullptr;
    ++_current;
    if (Count() == _current + 1) _redoEnabled = false;
    _undoEnabled = true;
    return &_steps[_current];
}

void SaveSteps::Clear() {
    _steps.clear();
    _current = 0;
    _needAdd = false;
    _undoEnabled = false;
    _redoEnabled = false;
}

}  // namespace app::SkinMaker
