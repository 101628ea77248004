#pragma once
// Where the keyboard can go: the controls a user could tap now (live, interactable, on
// screen, inside their clipping views and not covered by a dialog), in reading order,
// and the nearest one in an arrow's direction.
#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Selectable;
class UiSystem;

enum class FocusDirection { Up, Down, Left, Right };

struct FocusCandidate {
    Selectable* Control = nullptr;
    UiRect Visible;  // screen pixels, clipped to the screen and every clipping view
};

/// The part of the object's rect that is on screen and inside its clipping ancestors
/// (empty when none is).
UiRect VisibleScreenRect(UiSystem& ui, GameObject& o);

/// A point of the visible rect where a tap would reach the object (its middle first, then
/// near its corners: a dialog's backdrop shows only around its sheet); none when covered.
std::optional<Vec2> ReachablePoint(UiSystem& ui, GameObject& o, const UiRect& visible);

/// Reachable controls, top row first, each row left to right.
std::vector<FocusCandidate> FocusCandidates(UiSystem& ui);

/// The next (or previous) control in reading order after `current`, wrapping around;
/// the first (or last) when `current` is not among them.
Selectable* NextInReadingOrder(const std::vector<FocusCandidate>& all, Selectable* current, bool backwards);

/// The nearest control beyond `current` in the direction, favouring the same row or
/// column; null when there is none.
Selectable* NearestInDirection(const std::vector<FocusCandidate>& all, Selectable* current, FocusDirection direction);

/// Scrolls every enclosing scroll view so the object's rect shows whole (as far as it fits).
void ScrollIntoView(GameObject& o);

}  // namespace engine::ui
