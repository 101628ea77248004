#pragma once
// Where a toast goes and how it is laid out: near the bottom, above the controls there,
// and never over a control or a result when the screen has a free band for it. The
// renderer draws with it and the automation reports it, so both agree.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class UiSystem;

struct ToastBox {
    TextLayout Text;
    float Font = 0, Pad = 0, LineHeight = 0, Step = 0;
    UiRect Rect;  // screen pixels, origin bottom-left
};

/// The rects, in screen pixels, of every control that shows on screen (inside its masks),
/// whether or not it takes taps this moment: buttons, toggles, fields, list cards.
std::vector<UiRect> ToastObstacles(const UiSystem& ui);

/// Lays `text` out for a screen of `screen` pixels and places it: centred, as low as it
/// goes without covering any of `avoid`; when no band is free, just above the controls
/// of the bottom quarter.
ToastBox LayOutToast(const std::string& text, Vec2 screen, const std::vector<UiRect>& avoid);

}  // namespace engine::ui
