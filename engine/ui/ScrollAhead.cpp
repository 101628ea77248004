/*
 * Compares bottom edges with y up: for a view from 0 to 100, a content bottom above -100 returns
 * true.
 */
#include "engine/ui/ScrollAhead.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RowsRunOutSoon(const RectTransform& content) {
    const RectTransform* view = content.ParentRect();
    if (!view) return true;
    const auto c = content.WorldCorners(), v = view->WorldCorners();
    const float viewHeight = v[1].y - v[0].y;
    return c[0].y > v[0].y - viewHeight;
}

}  // namespace engine::ui
