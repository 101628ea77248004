/*
 * Picks the column count and cell width for a list's layout group from the content width and the
 * first active card that has a preferred width. ScrollRect, content, layout group and card must be
 * found in turn, or Apply leaves the list as it is.
 */
#include "app/scene/ListColumns.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace app::scene {

int ListColumns::ColumnsFor(float inner, float cell, float spacing) {
    if (cell <= 0 || inner <= 0) return 1;
    // With cell 400, spacing 20 and inner 1150 this is 1170 / 380 = 3.08, so 3 columns; at the
    // full 400 it would be 2.
    return std::max(1, static_cast<int>(std::floor((inner + spacing) / (cell * MIN_SHARE + spacing))));
}

void ListColumns::Apply() {
    engine::ui::ScrollRect* scroll = list.Get();
    if (!scroll || !scroll->Content()) return;
    engine::GameObject& content = scroll->Content()->Owner();
    auto* group = content.GetComponent<engine::ui::LayoutGroup>();
    if (!group) return;
    // The cards of one list share their template: the first active one tells the width.
    const engine::ui::LayoutElement* card = nullptr;
    for (auto& child : content.Children())
        if (child->ActiveSelf())
            if (auto* e = child->GetComponent<engine::ui::LayoutElement>(); e && !e->IgnoreLayout && e->PreferredWidth > 0) {
                card = e;
                break;
            }
    if (!card) return;
    const float inner = scroll->Content()->Rect().w - group->Pad.Left - group->Pad.Right;
    const int columns = ColumnsFor(inner, card->PreferredWidth, group->Spacing);
    // Zero marks the single column, which takes the full width.
    const float cellWidth = columns > 1 ? card->PreferredWidth : 0;
    // Apply runs each late frame, so the group is marked dirty on a real change alone.
    if (columns != group->Columns || cellWidth != group->CellWidth) {
        group->Columns = columns;
        group->CellWidth = cellWidth;
        group->SetDirty();
    }
    // One card row a notch.
    const float row = card->PreferredHeight > 0 ? card->PreferredHeight + group->Spacing : 0;
    if (row > 0) scroll->ScrollSensitivity = row;
}

}  // namespace app::scene
