// The grid form of a column (LayoutGroup with Columns > 1). It measures and places all
// its children on every pass: grids are for lists of cards in wide windows, where the
// column's appending shortcuts do not carry over (a row fills up in several appends).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {


// Sizes the grid as equal columns, each as wide as CellWidth or else the widest child, and as rows
// each as tall as their tallest child. Minimum and preferred size are the same: three columns of
// 100 with spacing 10 need 320 plus padding. Axis 0 must come first, as it gathers the items.
void LayoutGroup::CalculateGridInput(int axis) {
    if (axis == 0) {
        _inputsStale = true;  // nothing kept between passes
        Gather();
    }
    // Forget the column's shortcuts: going back to one column lays everything out anew.
    _placedCount[0] = _placedCount[1] = 0;
    _lastAvailable[0] = _lastAvailable[1] = -1;
    _placementValid = false;
    const size_t columns = static_cast<size_t>(Columns);
    float widest = CellWidth, rowsHeight = 0, flex = 0;
    float rowHeight = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& it = _items[i];
        auto* rt = it.Object->GetComponent<RectTransform>();
        const float own = axis == 0 ? rt->Size().x : rt->Size().y;
        it.Min[axis] = Controls(axis) ? LayoutUtility::Min(*it.Object, axis) : own;
        it.Pref[axis] = Controls(axis) ? std::max(it.Min[axis], LayoutUtility::Preferred(*it.Object, axis)) : own;
        it.Flex[axis] = Expands(axis) ? 1.0f : 0.0f;
        flex = std::max(flex, it.Flex[axis]);
        if (axis == 0) {
            if (CellWidth <= 0) widest = std::max(widest, it.Pref[0]);
        } else {
            rowHeight = std::max(rowHeight, it.Pref[1]);
            // A row closes at its last column or at the last item, so 7 items in 3 columns close
            // rows at indices 2, 5 and 6.
            if (i % columns == columns - 1 || i + 1 == _items.size()) {
                rowsHeight += rowHeight;
                rowHeight = 0;
            }
        }
    }
    const float was[3] = {_min[axis], _pref[axis], _flex[axis]};
    if (axis == 0) {
        const float size = Pad.Left + Pad.Right + widest * Columns + Spacing * (Columns - 1);
        _min[0] = _pref[0] = size;
        _flex[0] = flex;
    } else {
        // Rounds up, so 7 items in 3 columns make 3 rows with 2 gaps. No items make 0 rows, and
        // the check below keeps the unsigned rows - 1 from wrapping round.
        const size_t rows = (_items.size() + columns - 1) / columns;
        const float size = Pad.Top + Pad.Bottom + rowsHeight + (rows > 0 ? Spacing * static_cast<float>(rows - 1) : 0);
        _min[1] = _pref[1] = size;
        _flex[1] = flex;
    }
    if (was[0] != _min[axis] || was[1] != _pref[axis] || was[2] != _flex[axis]) ChildInputsChanged(Owner());
}

// Axis 1 reads the heights left in the items by CalculateGridInput. _placing is cleared by hand
// before each return here, so a new early return must clear it too, or later child changes would
// be ignored.
void LayoutGroup::SetGridLayout(int axis) {
    auto& self = *Owner().GetComponent<RectTransform>();
    _placing = true;
    const size_t columns = static_cast<size_t>(Columns);
    const UiRect own = self.Rect();
    if (axis == 0) {
        const float inner = self.Size().x - Pad.Left - Pad.Right;
        // An inner width of 320 with 3 columns and spacing 10 shares out 100 each. A CellWidth of
        // 80 is kept, using 260 and starting 30 in from the left padding; one of 120 is cut to
        // 100.
        const float shared = (inner - Spacing * (Columns - 1)) / Columns;
        const float cell = std::max(0.0f, CellWidth > 0 ? std::min(CellWidth, shared) : shared);
        const float used = cell * Columns + Spacing * (Columns - 1);
        const float start = Pad.Left + std::max(0.0f, inner - used) * 0.5f;
        for (size_t i = 0; i < _items.size(); ++i) {
            auto& rt = *_items[i].Object->GetComponent<RectTransform>();
            const float x = start + static_cast<float>(i % columns) * (cell + Spacing);
            rt.SetAnchors({0, rt.AnchorMin().y}, {0, rt.AnchorMax().y});
            if (rt.SizeDelta().x != cell) rt.SetSizeDelta({cell, rt.SizeDelta().y});
            rt.SetAnchoredPosition({x + rt.Pivot().x * cell, rt.AnchoredPosition().y});
        }
        _placing = false;
        return;
    }
    // Rebuilt only on the vertical pass, because a grid's extents are kept along the column's
    // axis.
    _placed.clear();
    _placedSet.Clear();
    float offset = Pad.Top;
    for (size_t row = 0; row * columns < _items.size(); ++row) {
        const size_t first = row * columns, end = std::min(_items.size(), first + columns);
        float height = 0;
        for (size_t i = first; i < end; ++i) height = std::max(height, _items[i].Pref[1]);
        for (size_t i = first; i < end; ++i) {
            auto& rt = *_items[i].Object->GetComponent<RectTransform>();
            // With controlled heights the cells of a row are stretched to its tallest child;
            // otherwise each child keeps its own height and sits at the top of the row.
            const float size = Controls(1) ? height : rt.Size().y;
            rt.SetAnchors({rt.AnchorMin().x, 1}, {rt.AnchorMax().x, 1});
            if (Controls(1) && rt.SizeDelta().y != size) rt.SetSizeDelta({rt.SizeDelta().x, size});
            rt.SetAnchoredPosition({rt.AnchoredPosition().x, -offset - (1 - rt.Pivot().y) * size});
            // Children of one row share the same top, so unlike in a plain column the extents of
            // neighbours in this list can overlap.
            _placed.push_back({_items[i].Object, own.YMax() - offset - size, own.YMax() - offset});
            _placedSet.Insert(_items[i].Object);
        }
        offset += height + Spacing;
    }
    _endOffset = offset;
    _placementValid = true;
    _placing = false;
}

}  // namespace engine::ui
