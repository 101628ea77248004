/*
 * Places the active children in equal cells, row by row from the top left, then sets its own
 * height and the wheel step of the nearest ScrollRect above it. It runs each late frame and does
 * nothing until the rect has a width.
 */
#include "app/scene/MenuGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace app::theme {

void MenuGrid::Arrange() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const float width = rect->Rect().w;
    if (width <= 0) return;
    const float inner = width - 2 * padding;
    // Width 1080 gives inner 1000 and 1028 / 448 = 2.29, so 2 columns of (1000 - 28) / 2 = 486.
    // The minimum of two can make cells narrower than minCellWidth.
    const int columns = std::max(2, static_cast<int>(std::floor((inner + spacing) / (minCellWidth + spacing))));
    const float cell = (inner - spacing * (columns - 1)) / columns;
    int index = 0;
    for (auto& child : Owner().Children()) {
        // Hidden children take no index, so they leave no gap.
        if (!child->ActiveSelf()) continue;
        auto* r = child->GetComponent<engine::ui::RectTransform>();
        if (!r) continue;
        const int row = index / columns, col = index % columns;
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetSizeDelta({cell, cellHeight});
        r->SetAnchoredPosition({padding + col * (cell + spacing), -(padding + row * (cellHeight + spacing))});
        ++index;
    }
    // The wheel moves the menu one row of tiles a notch.
    for (engine::GameObject* p = Owner().Parent(); p; p = p->Parent())
        if (auto* scroll = p->GetComponent<engine::ui::ScrollRect>()) {
            scroll->ScrollSensitivity = cellHeight + spacing;
            break;
        }
    // Rounds up: 5 tiles in 2 columns need 3 rows.
    const int rows = (index + columns - 1) / columns;
    const float height = 2 * padding + rows * cellHeight + std::max(0, rows - 1) * spacing;
    if (std::fabs(rect->SizeDelta().y - height) > 0.5f) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}  // namespace app::theme
