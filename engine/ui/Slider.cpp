/*
 * Keeps a value within its limits and shows it by moving the x anchors of a fill and a handle.
 * Pointer input becomes a fraction of the rect's width, then a value. Like changes from code, it
 * ends in Set, which clamps, stores, moves the anchors and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    return _whole ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    if (c == _value) return;
    _value = c;
    ShowValue();
    if (!notify) return;
    // Loops over a copy, so a listener that adds or clears listeners does not invalidate the
    // iteration.
    auto listeners = _listeners;
    for (auto& fn : listeners) fn(_value);
}

// Set returns early when the value still fits, so ShowValue is called again for the new range: 5
// in 0 to 10 sits at 0.5, but at 0.75 once the minimum is -10.
void Slider::SetMinValue(float v) { _min = v; Set(_value, true); ShowValue(); }
void Slider::SetMaxValue(float v) { _max = v; Set(_value, true); ShowValue(); }
void Slider::SetWholeNumbers(bool on) { _whole = on; Set(_value, true); }

float Slider::NormalizedValue() const { return _max == _min ? 0 : Clamp01((_value - _min) / (_max - _min)); }
void Slider::SetNormalizedValue(float n) { SetValue(LerpUnclamped(_min, _max, Clamp01(n))); }

void Slider::SetFillRect(RectTransform* fill) { _fill = fill; ShowValue(); }
void Slider::SetHandleRect(RectTransform* handle) { _handle = handle; ShowValue(); }

void Slider::ShowValue() {
    float n = NormalizedValue();
    if (RectTransform* f = _fill.Get()) f->SetAnchors({0, f->AnchorMin().y}, {n, f->AnchorMax().y});
    if (RectTransform* h = _handle.Get()) h->SetAnchors({n, h->AnchorMin().y}, {n, h->AnchorMax().y});
}

void Slider::SetFromPointer(Vec2 screen) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    Vec2 local = rt->WorldMatrix().Inverse().Apply(screen);
    UiRect r = rt->Rect();
    if (r.w <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(PointerData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.Position);
}

void Slider::OnDrag(PointerData& e) { SetFromPointer(e.Position); }

}  // namespace engine::ui
