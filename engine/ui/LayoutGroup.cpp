/*
 * Measures a group's children and places them in a row or column, one axis at a time. For each
 * axis CalculateLayoutInput must run before SetLayout, and axis 0 before axis 1, because only the
 * axis 0 measurement gathers the children. Items, sums and the end offset are kept between passes,
 * so appended children can be measured and placed alone. _inputsStale drops that shortcut:
 * ChildInputsChanged sets it on the parent's group when something that group has read changes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutGroup::SetDirty() {
    _inputsStale = true;
    if (IsAlive()) {
        UiSystem::Of(GetScene()).MarkLayoutDirty();
        ChildInputsChanged(Owner());  // what this group gives its own parent may change
    }
}
void LayoutGroup::MarkDirty() { UiSystem::Of(GetScene()).MarkLayoutDirty(); }
void LayoutGroup::OnEnabled() {
    _inputsStale = true;
    UiSystem::Of(GetScene()).RegisterLayout(*this);
    ChildInputsChanged(Owner());
}
void LayoutGroup::OnDisabled() {
    _placementValid = false;
    _inputsStale = true;
    UiSystem::Of(GetScene()).UnregisterLayout(*this);
    ChildInputsChanged(Owner());
}

// Only sets the flag and asks for no pass, which is why SetDirty also marks the layout dirty.
void LayoutGroup::ChildInputsChanged(const GameObject& child) {
    const GameObject* parent = child.Parent();
    if (!parent) return;
    auto* group = parent->GetComponent<LayoutGroup>();
    // Sizes the group sets itself, and children it has not gathered yet, change nothing kept.
    if (!group || group->_placing || !group->_seenSet.Contains(&child)) return;
    group->_inputsStale = true;
}

// Relies on TextAnchor running row by row, three to a row: value 5 gives 1 across (5 % 3 = 2) and
// 0.5 down (5 / 3 = 1).
float LayoutGroup::Alignment(int axis) const {
    int a = static_cast<int>(ChildAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;  // 0 left/top, 1 right/bottom
}

// Inactive and ignored children are counted and remembered too. _seenCount must stay an index into
// the owner's children, and a skipped child that changes later must still be recognised by
// ChildInputsChanged.
void LayoutGroup::Include(GameObject& child) {
    const bool active = child.ActiveInHierarchy();
    ++_seenCount;
    _seenSet.Insert(&child);
    if (!active) return;
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->IsLive() && le->IgnoreLayout) return;
    if (!child.GetComponent<RectTransform>()) return;
    _items.push_back({&child, {0, 0}, {0, 0}, {0, 0}});
}

// Returns the index of the first item that needs measuring. With 10 children seen, 2 of them
// skipped, and 2 more appended, the loop runs over children 10 and 11 and the result is 8; after a
// rebuild it is 0.
size_t LayoutGroup::Gather() {
    const auto& children = Owner().Children();
    bool appended = !_inputsStale;
    if (appended && _childrenChanged) {
        // Only children added after the ones seen, which kept their order and activity.
        appended = children.size() >= _seenCount && Owner().ChildrenReshaped() == _seenReshaped;
    }
    _seenReshaped = Owner().ChildrenReshaped();
    _childrenChanged = false;
    // Cleared before any child is measured, so that a change reported during the width pass is
    // still seen when axis 1 starts.
    _inputsStale = false;
    size_t from = _items.size();
    if (!appended) {
        _items.clear();
        _seenCount = 0;
        _seenSet.Clear();
        from = 0;
    }
    for (size_t i = _seenCount; i < children.size(); ++i) Include(*children[i]);
    return from;
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    if (IsGrid()) {
        CalculateGridInput(axis);
        return;
    }
    if (axis == 0) {
        _from[0] = _from[1] = Gather();
    } else if (_inputsStale) {
        _from[1] = 0;  // a child's height changed while the widths were measured
        _inputsStale = false;
    }
    const size_t from = std::min(_from[axis], _items.size());
    // Kept items are already in the running sums; only a full measurement starts them from zero.
    if (from == 0) _sums[axis] = {};
    Sums& sum = _sums[axis];
    float padAlong = axis == 0 ? Pad.Left + Pad.Right : Pad.Top + Pad.Bottom;
    for (size_t i = from; i < _items.size(); ++i) {
        Item& it = _items[i];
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
        // Preferred never counts as less than minimum, which keeps the total preferred size from
        // falling below the total minimum that SetLayout interpolates from.
        float pref = std::max(it.Min[axis], it.Pref[axis]);
        sum.Min += it.Min[axis];
        sum.Pref += pref;
        sum.Flex += it.Flex[axis];
        sum.MaxMin = std::max(sum.MaxMin, it.Min[axis]);
        sum.MaxPref = std::max(sum.MaxPref, pref);
        sum.MaxFlex = std::max(sum.MaxFlex, it.Flex[axis]);
    }
    const float was[3] = {_min[axis], _pref[axis], _flex[axis]};
    // Along the group's axis sizes add up, across it the largest child decides. Items of 30 and 50
    // with spacing 10 and padding 5 on both sides give 100 along the axis; across it the same
    // sizes give 60.
    if (axis == _axis) {
        float gaps = _items.empty() ? 0 : Spacing * static_cast<float>(_items.size() - 1);
        _min[axis] = padAlong + sum.Min + gaps;
        _pref[axis] = padAlong + sum.Pref + gaps;
        _flex[axis] = sum.Flex;
    } else {
        _min[axis] = padAlong + sum.MaxMin;
        _pref[axis] = padAlong + sum.MaxPref;
        _flex[axis] = sum.MaxFlex;
    }
    // The parent's group is told only of a real change, so that it can otherwise keep its own
    // measurements.
    if (was[0] != _min[axis] || was[1] != _pref[axis] || was[2] != _flex[axis]) ChildInputsChanged(Owner());
}

void LayoutGroup::SetLayout(int axis) {
    auto* self = Owner().GetComponent<RectTransform>();
    if (!self) return;
    if (IsGrid()) {
        SetGridLayout(axis);
        return;
    }
    // While the flag is set, ChildInputsChanged ignores the sizes this group gives its children;
    // otherwise placing them would make its own inputs stale. The destructor clears it on the
    // early return as well.
    struct Placing {
        bool& flag;
        explicit Placing(bool& f) : flag(f) { flag = true; }
        ~Placing() { flag = false; }
    } placing(_placing);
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
            // With both anchors on the leading edge, the size delta is the size itself and the
            // position is the pivot's distance from that edge: offset 10, size 40 and pivot 0.5
            // give 30.
            amin.x = amax.x = 0;
            if (resize) sd.x = size; else size = rt.Size().x;
            pos.x = offset + pivot.x * size;
        } else {
            amin.y = amax.y = 1;
            if (resize) sd.y = size; else size = rt.Size().y;
            // The y axis points up while offsets run down from the top, hence the signs: offset
            // 10, size 40 and pivot 0.5 give -30.
            pos.y = -offset - (1 - pivot.y) * size;
        }
        if (amin != rt.AnchorMin() || amax != rt.AnchorMax()) rt.SetAnchors(amin, amax);
        if (sd != rt.SizeDelta()) rt.SetSizeDelta(sd);
        if (pos != rt.AnchoredPosition()) rt.SetAnchoredPosition(pos);
        return size;
    };
    if (axis != _axis) {
        float inner = available - padAlong;
        // The items kept from the last pass keep their place while the room is the same.
        size_t from = available == _lastAvailable[axis] ? std::min(_from[axis], _placedCount[axis]) : 0;
        _lastAvailable[axis] = available;
        _placedCount[axis] = _items.size();
        for (size_t i = from; i < _items.size(); ++i) {
            Item& it = _items[i];
            auto& rt = *it.Object->GetComponent<RectTransform>();
            float size = axis == 0 ? rt.Size().x : rt.Size().y;
            // A child without flex stops at its preferred size, or its minimum if larger. With 200
            // of inner room and a preferred size of 80 it gets 80, and centre alignment then moves
            // it in by 60.
            if (Controls(axis)) size = std::clamp(inner, it.Min[axis], it.Flex[axis] > 0 ? available : std::max(it.Min[axis], it.Pref[axis]));
            float offset = padStart + (inner - size) * Alignment(axis);
            place(rt, offset, size, Controls(axis));
        }
        return;
    }
    float tmin = _min[axis], tpref = _pref[axis], tflex = _flex[axis];
    float surplus = available - tpref;
    // The fraction of the way from minimum to preferred size that fits: minimum 100, preferred 200
    // and 150 available give 0.5, so a child between 20 and 60 gets 40. Equal totals are handled
    // apart to avoid dividing by zero.
    float lambda = tpref > tmin ? Clamp01((available - tmin) / (tpref - tmin)) : (available >= tmin ? 1.0f : 0.0f);
    float offset = padStart;
    if (surplus > 0 && tflex <= 0) offset += surplus * Alignment(axis);
    // Sizes follow lambda, and the surplus only when it is shared out; with those and the
    // start the same, the kept items stay where they are and the new ones follow them.
    const bool resized = surplus > 0 && tflex > 0;
    size_t from = std::min(_from[axis], _placedCount[axis]);
    // The extents kept are measured from the group's leading edge, which stays put as a
    // column grows downwards.
    const float lead = axis == 0 ? own.x : own.YMax();
    if (from != _placedCount[axis] || resized || _lastResized || lambda != _lastLambda || offset != _lastStart ||
        lead != _lastLead || _placed.size() != from)
        from = 0;
    _lastResized = resized;
    _lastLambda = lambda;
    _lastStart = offset;
    _lastLead = lead;
    _placedCount[axis] = _items.size();
    if (from > 0) {
        // _endOffset already includes the spacing after the last kept child.
        offset = _endOffset;
    } else {
        _placed.clear();
        _placedSet.Clear();
    }
    for (size_t i = from; i < _items.size(); ++i) {
        Item& it = _items[i];
        auto& rt = *it.Object->GetComponent<RectTransform>();
        float size = LerpUnclamped(it.Min[axis], std::max(it.Min[axis], it.Pref[axis]), lambda);
        // The surplus is shared by flex: 90 over flexes of 1 and 2 gives 30 and 60.
        if (surplus > 0 && tflex > 0) size += it.Flex[axis] * surplus / tflex;
        float placed = place(rt, offset, size, Controls(axis));
        // Extent in the group's local space, from its top-left corner.
        if (axis == 0) _placed.push_back({it.Object, own.x + offset, own.x + offset + placed});
        else _placed.push_back({it.Object, own.YMax() - offset - placed, own.YMax() - offset});
        _placedSet.Insert(it.Object);
        // A child whose size is not controlled keeps it but still takes up its whole slot: 30 wide
        // with a share of 30, it moves the next child on by 60 plus spacing.
        offset += (Controls(axis) ? placed : std::max(size, placed)) + Spacing;
    }
    _endOffset = offset;
    _placementValid = true;
}

}  // namespace engine::ui
