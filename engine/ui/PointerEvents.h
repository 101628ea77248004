#pragma once
// Pointer data and the handler interfaces the event system routes to. A component
// handles an event by also deriving from the matching interface.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/KeyPress.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerData {
    int PointerId = 0;
    Vec2 Position;       // screen pixels, origin bottom-left
    Vec2 Delta;          // moved since the previous event of this pointer
    Vec2 PressPosition;
    Vec2 ScrollDelta;    // wheel, in lines (y up)
    GameObject* PressTarget = nullptr;
    bool Dragging = false;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerData& e) = 0; };
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerData& e) = 0;
    /// Asked when a drag begins with its first movement; false passes the drag on to the
    /// next drag handler up (a horizontal carousel inside a vertical list).
    virtual bool AcceptsDrag(Vec2 /*movement*/) const { return true; }
};
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerData& e) = 0; };

/// Receives the keyboard while it has the focus (input fields).
struct IKeyboardFocus {
    virtual ~IKeyboardFocus() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    /// Key names: "Backspace", "Delete", "Return", "Left", "Right", "Home", "End", "Paste", "Copy", "Escape".
    virtual void OnKey(const char* key) = 0;
    virtual void OnFocusLost() = 0;
    /// Whether the key is this one's; a key it leaves passes on to the focus moves (Tab,
    /// arrows) and the app's shortcuts.
    virtual bool WantsKey(const KeyPress& /*key*/) const { return true; }
};

}  // namespace engine::ui
