#pragma once
// Marks a control that Escape (and the mouse's back button) presses: a dialog's No or
// Cancel, a search's cancel, a page's back button, the menu button. Of the marked
// controls a tap could reach now, the one of highest rank is pressed, so a dialog's
// Cancel wins over the page under it and a page's back over the menu button.
#include "engine/core/Component.h"

namespace engine::ui {

class UiSystem;

class StepBack : public Component {
public:
    static constexpr int MENU = 0, PAGE = 1, SEARCH = 2, DIALOG = 3;

    int Rank = PAGE;

    std::string TypeName() const override { return "StepBack"; }
};

/// Presses the reachable marked control of highest rank as a tap would; false when
/// none is reachable (the home screen).
bool PressStepBack(UiSystem& ui);

}  // namespace engine::ui
