#pragma once
// LayoutGroup: lays its active children out in sibling order as a row (axis 0) or a
// column (axis 1), with padding, spacing, alignment, child size control and expansion.
// It remembers where it placed them so the renderer can find the visible ones fast, and
// what it read from them: children appended at the end are measured and placed alone,
// and the whole group is laid out again only when something it read has changed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PointerSet.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

/// A child's extent along the group's axis, in the group's local space.
struct PlacedChild {
    GameObject* Object;
    float Lo, Hi;
};

class LayoutGroup : public Component, public ILayoutSource, public ILayoutController {
public:
    explicit LayoutGroup(int axis) : _axis(axis) {}

    int Axis() const { return _axis; }
    Padding Pad;
    float Spacing = 0;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    bool ControlChildWidth = false, ControlChildHeight = false;
    bool ForceExpandWidth = true, ForceExpandHeight = true;
    /// A column (axis 1) with more than one column lays its children out as a grid: rows
    /// of `Columns` cells, each `CellWidth` wide (0, or more than fits: the row shared out
    /// equally), the cells centred, each row as tall as its tallest child. Call SetDirty().
    int Columns = 1;
    float CellWidth = 0;

    /// Call after changing a field so the layout runs again.
    void SetDirty();
    /// What `child` gives its group changed (its size, layout element, text or own group);
    /// its parent's group, if any, lays all its children out on the next pass.
    static void ChildInputsChanged(const GameObject& child);

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _pref[axis]; }
    float FlexibleSize(int axis) const override { return _flex[axis]; }
    void SetLayout(int axis) override;

    /// The children as placed by the last pass, in order; null once a child changed.
    const std::vector<PlacedChild>* Placement() const { return _placementValid ? &_placed : nullptr; }
    bool IsPlaced(const GameObject* o) const { return _placedSet.Contains(o); }

    std::string TypeName() const override { return _axis == 0 ? "HorizontalLayoutGroup" : "VerticalLayoutGroup"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnChildrenChanged() override {
        _placementValid = false;
        _childrenChanged = true;
        MarkDirty();
    }

private:
    struct Item { GameObject* Object; float Min[2], Pref[2], Flex[2]; };
    struct Sums { float Min = 0, Pref = 0, Flex = 0, MaxMin = 0, MaxPref = 0, MaxFlex = 0; };
    /// Brings _items up to date; the items from the returned index on are new.
    size_t Gather();
    void MarkDirty();
    void Include(GameObject& child);
    bool Controls(int axis) const { return axis == 0 ? ControlChildWidth : ControlChildHeight; }
    bool Expands(int axis) const { return axis == 0 ? ForceExpandWidth : ForceExpandHeight; }
    float Alignment(int axis) const;
    bool IsGrid() const { return _axis == 1 && Columns > 1; }
    // LayoutGroupGrid.cpp: the grid lays out all its children on every pass.
    void CalculateGridInput(int axis);
    void SetGridLayout(int axis);

    int _axis;
    std::vector<Item> _items;
    size_t _seenCount = 0;  // children as of the last gather
    uint64_t _seenReshaped = 0;  // the owner's ChildrenReshaped() then
    PointerSet<GameObject> _seenSet;
    bool _inputsStale = true, _childrenChanged = true, _placing = false;
    /// Per axis: the items from here on were measured this pass; before it, kept.
    size_t _from[2] = {0, 0};
    Sums _sums[2];
    /// Per axis: items placed by the last pass, and what that placement depended on.
    size_t _placedCount[2] = {0, 0};
    float _lastAvailable[2] = {-1, -1};
    float _lastLambda = -1, _lastStart = 0, _endOffset = 0;
    bool _lastResized = true;
    float _lastLead = 0;
    float _min[2] = {0, 0}, _pref[2] = {0, 0}, _flex[2] = {0, 0};
    std::vector<PlacedChild> _placed;
    PointerSet<GameObject> _placedSet;
    bool _placementValid = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine::ui
