#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutGroup::SetDirty() { UiSystem::Of(GetScene()).MarkLayoutDirty(); }
void LayoutGroup::OnEnabled() { UiSystem::Of(GetScene()).RegisterLayout(*this); }
void LayoutGroup::OnDisabled() {
    _placementValid = false;
    UiSystem::Of(GetScene()).UnregisterLayout(*this);
}

float LayoutGroup::Alignment(int axis) const {
    int a = static_cast<int>(ChildAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;  // 0 left/top, 1 right/bottom
}

void LayoutGroup::Gather() {
    _items.clear();
    for (auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IsLive() && le->IgnoreLayout) continue;
        if (!child->GetComponent<RectTransform>()) continue;
        _items.push_back({child.get(), {0, 0}, {0, 0}, {0, 0}});
    }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) Gather();
    float padAlong = axis == 0 ? Pad.Left + Pad.Right : Pad.Top + Pad.Bottom;
    float sumMin = 0, sumPref = 0, sumFlex = 0, maxMin = 0, maxPref = 0, maxFlex = 0;
    for (auto& it : _items) {
        auto* rt = it.Object->GetComponent<RectTransform>();
        if (Controls(axis)) {
            it.Min[axis] = LayoutUtility::Min(*it.Object, axis);
            it.Pref[axis] = LayoutUtility::Preferred(*it.Object, axis);
            it.Flex[axis] = LayoutUtility::Flexible(*it.Object, axis);
        } else {
            float s = axis == 0 ? rt->Size().x : rt->Size().y;
            it.Min[axis] = it.Pref[axis] = s;
            it.Flex[axis] = 0;
        }
        if (Expands(axis)) it.Flex[axis] = std::max(it.Flex[axis], 1.0f);
        float pref = std::max(it.Min[axis], it.Pref[axis]);
        sumMin += it.Min[axis];
        sumPref += pref;
        sumFlex += it.Flex[axis];
        maxMin = std::max(maxMin, it.Min[axis]);
        maxPref = std::max(maxPref, pref);
        maxFlex = std::max(maxFlex, it.Flex[axis]);
    }
    if (axis == _axis) {
        float gaps = _items.empty() ? 0 : Spacing * static_cast<float>(_items.size() - 1);
        _min[axis] = padAlong + sumMin + gaps;
        _pref[axis] = padAlong + sumPref + gaps;
        _flex[axis] = sumFlex;
    } else {
        _min[axis] = padAlong + maxMin;
        _pref[axis] = padAlong + maxPref;
        _flex[axis] = maxFlex;
    }
}

void LayoutGroup::SetLayout(int axis) {
    auto* self = Owner().GetComponent<RectTransform>();
    if (!self) return;
    float available = axis == 0 ? self->Size().x : self->Size().y;
    float padStart = axis == 0 ? Pad.Left : Pad.Top;
    float padAlong = axis == 0 ? Pad.Left + Pad.Right : Pad.Top + Pad.Bottom;
    UiRect own = self->Rect();
    // Places a child so that its leading edge (left, or top) sits `offset` in from the
    // group's leading edge.
    auto place = [&](RectTransform& rt, float offset, float size, bool resize) {
        Vec2 amin = rt.AnchorMin(), amax = rt.AnchorMax(), pos = rt.AnchoredPosition(), sd = rt.SizeDelta();
        Vec2 pivot = rt.Pivot();
        if (axis == 0) {
            amin.x = amax.x = 0;
            if (resize) sd.x = size; else size = rt.Size().x;
            pos.x = offset + pivot.x * size;
        } else {
            amin.y = amax.y = 1;
            if (resize) sd.y = size; else size = rt.Size().y;
            pos.y = -offset - (1 - pivot.y) * size;
        }
        if (amin != rt.AnchorMin() || amax != rt.AnchorMax()) rt.SetAnchors(amin, amax);
        if (sd != rt.SizeDelta()) rt.SetSizeDelta(sd);
        if (pos != rt.AnchoredPosition()) rt.SetAnchoredPosition(pos);
        return size;
    };
    if (axis != _axis) {
        float inner = available - padAlong;
        for (auto& it : _items) {
            auto& rt = *it.Object->GetComponent<RectTransform>();
            float size = axis == 0 ? rt.Size().x : rt.Size().y;
            if (Controls(axis)) size = std::clamp(inner, it.Min[axis], it.Flex[axis] > 0 ? available : std::max(it.Min[axis], it.Pref[axis]));
            float offset = padStart + (inner - size) * Alignment(axis);
            place(rt, offset, size, Controls(axis));
        }
        return;
    }
    float tmin = _min[axis], tpref = _pref[axis], tflex = _flex[axis];
    float surplus = available - tpref;
    float lambda = tpref > tmin ? Clamp01((available - tmin) / (tpref - tmin)) : (available >= tmin ? 1.0f : 0.0f);
    float offset = padStart;
    if (surplus > 0 && tflex <= 0) offset += surplus * Alignment(axis);
    _placed.clear();
    _placedSet.clear();
    for (auto& it : _items) {
        auto& rt = *it.Object->GetComponent<RectTransform>();
        float size = LerpUnclamped(it.Min[axis], std::max(it.Min[axis], it.Pref[axis]), lambda);
        if (surplus > 0 && tflex > 0) size += it.Flex[axis] * surplus / tflex;
        float placed = place(rt, offset, size, Controls(axis));
        // Extent in the group's local space, from its top-left corner.
        if (axis == 0) _placed.push_back({it.Object, own.x + offset, own.x + offset + placed});
        else _placed.push_back({it.Object, own.YMax() - offset - placed, own.YMax() - offset});
        _placedSet.insert(it.Object);
        offset += (Controls(axis) ? placed : std::max(size, placed)) + Spacing;
    }
    _placementValid = true;
}

}  // namespace engine::ui
