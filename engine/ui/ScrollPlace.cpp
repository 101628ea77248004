#include "engine/ui/ScrollPlace.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

/// `rect`'s bounds in the viewport's local space.
UiRect InView(const RectTransform& rect, const RectTransform& viewport) {
    return (viewport.WorldMatrix().Inverse() * rect.WorldMatrix()).Bounds(rect.Rect());
}

}  // namespace

ScrollPlace ScrollPlace::Of(const RectTransform& content, const RectTransform& viewport) {
    ScrollPlace place;
    place.ContentPosition = content.AnchoredPosition();
    const float viewTop = viewport.Rect().YMax();
    const auto& children = content.Owner().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const GameObject& child = *children[i];
        if (!child.ActiveSelf() || child.IsDestroyPending()) continue;
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        const UiRect bounds = InView(*rect, viewport);
        if (bounds.y >= viewTop) continue;  // wholly above the viewport
        place.Child = i;
        place.TopAboveView = bounds.YMax() - viewTop;
        break;
    }
    return place;
}

void ScrollPlace::Restore(RectTransform& content, const RectTransform& viewport, const RectTransform* child) const {
    Vec2 position = ContentPosition;
    if (child) {
        const float viewTop = viewport.Rect().YMax();
        const float top = InView(*child, viewport).YMax();
        position = content.AnchoredPosition();
        position.y += viewTop + TopAboveView - top;
    }
    content.SetAnchoredPosition(position);
    // Within the range a drag could reach: the content's top no lower than the
    // viewport's, and its bottom no higher unless the content is the shorter.
    const UiRect view = viewport.Rect();
    const UiRect bounds = InView(content, viewport);
    const float overTop = view.YMax() - bounds.YMax();                       // > 0: top below the view's top
    const float overBottom = bounds.y - view.y;                              // > 0: bottom above the view's bottom
    float shift = 0;
    if (overTop > 0) shift = overTop;
    else if (overBottom > 0) shift = -std::min(overBottom, -overTop);
    if (shift != 0) content.SetAnchoredPosition({position.x, position.y + shift});
}

}  // namespace engine::ui
