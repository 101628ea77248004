#pragma once
// ScrollRect: a viewport that clips and a content rect moved by dragging, the wheel
// and inertia, with elastic or clamped edges. Physics and value-changed run in the
// late frame, at most one event per frame.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    using Listener = std::function<void(Vec2)>;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* c) { _content = c; }
    /// Defaults to the scroll view's own rect.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }

    bool Horizontal = false, Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 40;  // units per wheel line (a list sets one card row)
    /// Seconds in which a wheel notch covers about two thirds of its way (0: at once).
    float WheelSmoothing = 0.05f;

    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    bool IsDragging() const { return _dragging; }

    /// x: 0 = left edge shown, 1 = right; y: 0 = bottom, 1 = top.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 n);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float n) { SetNormalizedOnAxis(0, n); }
    void SetVerticalNormalizedPosition(float n) { SetNormalizedOnAxis(1, n); }
    void StopMovement() {
        _velocity = {};
        _wheelLeft = {};
    }
    /// Moves the content by the least amount that shows this screen rect whole inside the
    /// viewport (its top edge when it is taller), on the axes that scroll.
    void ShowScreenRect(const UiRect& screen);
    /// Wheel distance still to cover (units).
    Vec2 WheelLeft() const { return _wheelLeft; }

    /// Raised in the late frame after the content, its bounds or the viewport changed.
    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }
    /// The same moment as the listeners, for subscribers that come and go (list cards):
    /// a destroyed subscriber's Connection ends its subscription.
    Event<Vec2> PositionChanged;

    void OnBeginDrag(PointerData& e) override;
    void OnDrag(PointerData& e) override;
    void OnEndDrag(PointerData& e) override;
    /// A view that scrolls one axis leaves drags mostly along the other to its parents.
    bool AcceptsDrag(Vec2 movement) const override;
    void OnScroll(PointerData& e) override;
    std::string TypeName() const override { return "ScrollRect"; }

protected:
    void OnLateFrame() override;
    void OnDisabled() override {
        _dragging = false;
        _velocity = {};
        _wheelLeft = {};
    }

private:
    void SetNormalizedOnAxis(int axis, float n);
    /// V (viewport rect) and C (content bounds, grown to at least V) in viewport space.
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 PointerLocal(Vec2 screen) const;
    void SetContentPosition(Vec2 p);
    /// Covers part of the wheel's distance left; true while some is left.
    bool StepWheel(float dt);
    bool AxisOn(int axis) const { return axis == 0 ? Horizontal : Vertical; }

    Ref<RectTransform> _content, _viewport;
    UiRect _view, _bounds;
    Vec2 _velocity;
    Vec2 _wheelLeft;
    bool _dragging = false;
    int _dragPointer = 0;
    Vec2 _pointerStart, _contentStart, _prevPosition;
    bool _havePrev = false;
    UiRect _prevView, _prevBounds;
    Vec2 _prevContent;
    std::vector<Listener> _listeners;
};

}  // namespace engine::ui
