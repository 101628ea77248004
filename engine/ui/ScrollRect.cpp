/*
 * Moves a content rect inside a viewport by drag, wheel, inertia and an elastic pull at the edges.
 * The pointer handlers move the content or leave a velocity or wheel distance behind, and
 * OnLateFrame plays those out and then tells the listeners if anything changed. The handlers and
 * the frame step share _view and _bounds, both in the viewport's local space; UpdateBounds has to
 * refresh them before CalculateOffset can be relied on.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Turns the distance pulled past an edge into the distance shown, which grows ever slower and
// stays below viewSize: 100 past in a view of 100 shows about 35.5.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return Owner().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    _view = view ? view->Rect() : UiRect{};
    if (!content || !view) {
        _bounds = _view;
        return;
    }
    Affine2 toView = view->WorldMatrix().Inverse() * content->WorldMatrix();
    UiRect c = toView.Bounds(content->Rect());
    Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float vs = axis == 0 ? _view.w : _view.h;
        float cs = axis == 0 ? c.w : c.h;
        float e = vs - cs;
        if (e <= 0) continue;
        // Content smaller than the view is grown to the view's size, with the room added on the
        // side away from the pivot. With view 0 to 100, content 60 to 100 and pivot 1, the centre
        // is 80 - 60 * 0.5 = 50, so the bounds become 0 to 100 and the top edge stays put.
        float centre = (axis == 0 ? c.x : c.y) + cs / 2 - e * (Get(pivot, axis) - 0.5f);
        if (axis == 0) { c.w = vs; c.x = centre - vs / 2; }
        else { c.h = vs; c.y = centre - vs / 2; }
    }
    _bounds = c;
}

// The correction that, added to a move of `delta`, makes the bounds cover the view again. Bounds 0
// to 300 over a view 0 to 100, moved by 20, give -20. UpdateBounds keeps the bounds at least as
// large as the view, so correcting one edge does not uncover the other.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (Movement == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisOn(axis)) continue;
        float min = (axis == 0 ? _bounds.x : _bounds.y) + Get(delta, axis);
        float max = (axis == 0 ? _bounds.XMax() : _bounds.YMax()) + Get(delta, axis);
        float vmin = axis == 0 ? _view.x : _view.y, vmax = axis == 0 ? _view.XMax() : _view.YMax();
        if (min > vmin) SetAxis(offset, axis, vmin - min);
        else if (max < vmax) SetAxis(offset, axis, vmax - max);
    }
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vec2 n;
    for (int axis = 0; axis < 2; ++axis) {
        float cmin = axis == 0 ? _bounds.x : _bounds.y, vmin = axis == 0 ? _view.x : _view.y;
        float cs = axis == 0 ? _bounds.w : _bounds.h, vs = axis == 0 ? _view.w : _view.h;
        // 0 when the lower edges meet, 1 when the upper ones do: size 300 in a view of 100,
        // starting 50 below it, gives 50 / 200 = 0.25. Content that fits has no range to divide by
        // and reports only 0 or 1.
        SetAxis(n, axis, cs > vs ? (vmin - cmin) / (cs - vs) : (vmin > cmin ? 1.0f : 0.0f));
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    SetNormalizedOnAxis(0, n.x);
    SetNormalizedOnAxis(1, n.y);
}

void ScrollRect::SetNormalizedOnAxis(int axis, float n) {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    float cmin = axis == 0 ? _bounds.x : _bounds.y, vmin = axis == 0 ? _view.x : _view.y;
    float cs = axis == 0 ? _bounds.w : _bounds.h, vs = axis == 0 ? _view.w : _view.h;
    // The inverse of NormalizedPosition: 0.25 with 200 to spare puts the content's lower edge 50
    // below the view's.
    float d = (vmin - n * (cs - vs)) - cmin;
    if (std::fabs(d) <= 0.01f) return;
    Vec2 p = content->AnchoredPosition();
    SetAxis(p, axis, Get(p, axis) + d);
    content->SetAnchoredPosition(p);
    SetAxis(_velocity, axis, 0);
    UpdateBounds();
}

Vec2 ScrollRect::PointerLocal(Vec2 screen) const {
    RectTransform* view = Viewport();
    return view ? view->WorldMatrix().Inverse().Apply(screen) : screen;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* content = _content.Get();
    if (!content) return;
    // An axis that is switched off keeps its present position, whatever the caller worked out for
    // it.
    if (!Horizontal) p.x = content->AnchoredPosition().x;
    if (!Vertical) p.y = content->AnchoredPosition().y;
    if (p != content->AnchoredPosition()) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnBeginDrag(PointerData& e) {
    // The finger that began the drag leads it; another one laid on the list is ignored.
    if (_dragging || !IsLive() || !_content) return;
    _dragPointer = e.PointerId;
    UpdateBounds();
    // From the press point, so that the content stays under the finger.
    _pointerStart = PointerLocal(e.PressPosition);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerData& e) {
    if (!_dragging || e.PointerId != _dragPointer || !IsLive() || !_content) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so edge corrections do not add
    // up over a long drag.
    Vec2 pos = _contentStart + (PointerLocal(e.Position) - _pointerStart);
    Vec2 offset = CalculateOffset(pos - _content->AnchoredPosition());
    pos += offset;
    if (Movement == MovementType::Elastic) {
        // `pos` is at the edge by now; this lets it back out by the damped distance.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, _view.w);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, _view.h);
    }
    SetContentPosition(pos);
}

bool ScrollRect::AcceptsDrag(Vec2 m) const {
    if (Horizontal && !Vertical) return std::fabs(m.x) >= std::fabs(m.y);
    if (Vertical && !Horizontal) return std::fabs(m.y) >= std::fabs(m.x);
    return true;
}

void ScrollRect::OnEndDrag(PointerData& e) {
    if (e.PointerId == _dragPointer) _dragging = false;
}

void ScrollRect::OnScroll(PointerData& e) {
    if (!IsLive() || !_content) return;
    UpdateBounds();
    Vec2 d = e.ScrollDelta;
    d.y = -d.y;  // wheel up shows what is above
    // A one-axis list also takes the other wheel axis when its own is zero.
    if (Vertical && !Horizontal) d = {0, d.y != 0 ? d.y : d.x};
    if (Horizontal && !Vertical) d = {d.x != 0 ? d.x : -d.y, 0};
    _velocity = {};
    if (WheelSmoothing <= 0) {
        Vec2 pos = _content->AnchoredPosition() + d * ScrollSensitivity;
        if (Movement == MovementType::Clamped) pos += CalculateOffset(pos - _content->AnchoredPosition());
        SetContentPosition(pos);
        return;
    }
    // Notches add up; the way left never runs past an edge, so the wheel does not
    // bounce an elastic list.
    Vec2 total = _wheelLeft + d * ScrollSensitivity;
    // With 30 left before the edge and a total of 50, the offset is -20 and 30 remain.
    _wheelLeft = total + CalculateOffset(total);
}

bool ScrollRect::StepWheel(float dt) {
    if (_wheelLeft == Vec2{} || _dragging) return false;
    // An exponential share keeps the pace independent of the frame rate: after WheelSmoothing
    // seconds about 63% of the way is done.
    const float part = 1 - std::exp(-dt / WheelSmoothing);
    Vec2 step = _wheelLeft * part;
    // The last half unit is taken whole, since a share of the rest would never bring it to zero.
    for (int axis = 0; axis < 2; ++axis)
        if (std::fabs(Get(_wheelLeft, axis)) < 0.5f) SetAxis(step, axis, Get(_wheelLeft, axis));
    _wheelLeft -= step;
    SetContentPosition(_content->AnchoredPosition() + step);
    return true;
}

void ScrollRect::ShowScreenRect(const UiRect& screen) {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    const UiRect view = viewport->ScreenRect();
    const UiRect local = viewport->Rect();
    if (view.w <= 0 || view.h <= 0 || local.w <= 0 || local.h <= 0) return;
    // Screen pixels to the content's units.
    const Vec2 perUnit{view.w / local.w, view.h / local.h};
    Vec2 move;
    if (Vertical) {
        // A rect taller than the view is aligned by its top, so its beginning shows.
        if (screen.YMax() > view.YMax() || screen.h > view.h) move.y = -(screen.YMax() - view.YMax());
        else if (screen.y < view.y) move.y = view.y - screen.y;
    }
    if (Horizontal) {
        if (screen.x < view.x || screen.w > view.w) move.x = view.x - screen.x;
        else if (screen.XMax() > view.XMax()) move.x = -(screen.XMax() - view.XMax());
    }
    if (move == Vec2{}) return;
    UpdateBounds();
    Vec2 delta{move.x / perUnit.x, move.y / perUnit.y};
    delta += CalculateOffset(delta);
    // Motion still under way would carry the rect out of view again.
    _velocity = {};
    _wheelLeft = {};
    SetContentPosition(content->AnchoredPosition() + delta);
}

void ScrollRect::OnLateFrame() {
    RectTransform* content = _content.Get();
    if (!content) return;
    float dt = static_cast<float>(GetScene().Clock().UnscaledDelta());
    UpdateBounds();
    if (dt > 0 && StepWheel(dt)) UpdateBounds();
    Vec2 offset = CalculateOffset({});
    if (!_dragging && dt > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 pos = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(_velocity, axis);
            if (!AxisOn(axis)) { SetAxis(_velocity, axis, 0); continue; }
            float p = Get(pos, axis), o = Get(offset, axis);
            if (Movement == MovementType::Elastic && o != 0) {
                // Critically damped spring toward the edge; no overshoot.
                float target = p + o;
                float omega = 2 / std::max(Elasticity, 1e-4f), x = omega * dt;
                // Approximates exp(-x). With Elasticity 0.1 and dt 0.016, x is 0.32 and k about
                // 0.726, so content at rest 100 past the edge moves to about 95.9.
                float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
                float c = p - target, tmp = (v + omega * c) * dt;
                v = (v - omega * tmp) * k;
                float out = target + (c + tmp) * k;
                if ((target - p > 0) == (out > target)) { out = target; v = 0; }
                if (std::fabs(v) < 1) v = 0;
                p = out;
            } else if (Inertia) {
                // DecelerationRate is the share of speed kept after one second, whatever the frame
                // rate.
                v *= std::pow(DecelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(_velocity, axis, v);
            SetAxis(pos, axis, p);
        }
        if (Movement == MovementType::Clamped) {
            // The move is applied first because the offset is measured from the refreshed bounds.
            SetContentPosition(pos);
            pos += CalculateOffset({});
        }
        SetContentPosition(pos);
    }
    if (_dragging && Inertia && dt > 0) {
        Vec2 now = content->AnchoredPosition();
        Vec2 fresh = (now - _prevPosition) / dt;
        // Blends in the speed of this frame, 16% at dt 0.016, so one jerky frame does not decide
        // how the list coasts after release.
        _velocity = Vec2::LerpUnclamped(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    UpdateBounds();
    Vec2 cp = content->AnchoredPosition();
    bool changed = !_havePrev || cp != _prevContent || _view != _prevView || _bounds != _prevBounds;
    _prevPosition = cp;
    if (!changed) return;
    bool first = !_havePrev;
    _havePrev = true;
    _prevContent = cp;
    _prevView = _view;
    _prevBounds = _bounds;
    // The first frame only records the state; listeners hear of changes after it.
    if (first) return;
    Vec2 n = NormalizedPosition();
    // Iterates over a copy, so a handler may change the list. The new state is already stored, so
    // a handler that throws is not called again for the same change.
    auto listeners = _listeners;
    try {
        for (auto& fn : listeners) fn(n);
        PositionChanged.Raise(n);
    } catch (const std::exception& e) {
        Log::Error("Scroll view '{}' value-changed handler failed: {}", Owner().Name(), e.what());
    }
}

}  // namespace engine::ui
