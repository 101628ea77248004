#include "engine/ui/ToastLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Shaped like a label and wrapped: a toast tells the user what to do, so it keeps its
// words on up to three lines before an ellipsis cuts it.
constexpr int MAX_LINES = 3;
// What counts as the bottom controls when no band is free: the lowest quarter.
constexpr float BOTTOM_SHARE = 0.25f;

void Collect(const GameObject& o, const UiRect* clip, std::vector<UiRect>& out) {
    if (!o.ActiveInHierarchy()) return;
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect bounds = rt->ScreenRect();
    // As the renderer: under a mask, what lies outside it is not drawn, nor its children.
    if (clip && !bounds.Overlaps(*clip)) return;
    const UiRect shown = clip ? UiRect::Intersect(bounds, *clip) : bounds;
    // Dimmed or briefly blocked controls too: they are still there to be read and pressed.
    if (const auto* s = o.GetComponent<Selectable>(); s && s->IsLive() && !shown.Empty()) out.push_back(shown);
    UiRect childClip;
    const UiRect* next = clip;
    if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->IsLive()) {
        childClip = shown;
        if (childClip.Empty()) return;
        next = &childClip;
    }
    const auto& children = o.Children();
    // A laid-out list under a mask: only its run of children inside the mask can show, as
    // the renderer finds it, so a long list costs what it shows.
    const auto* group = o.GetComponent<LayoutGroup>();
    const std::vector<PlacedChild>* placed = next && children.size() > 16 && group && group->IsLive() ? group->Placement() : nullptr;
    const UiRect local = rt->Rect();
    if (placed && !placed->empty() && local.w > 0 && local.h > 0) {
        const float sx = bounds.w / local.w, sy = bounds.h / local.h;
        const bool across = group->Axis() == 0;
        const float lo = across ? (next->x - bounds.x) / sx + local.x : (next->y - bounds.y) / sy + local.y;
        const float hi = across ? (next->XMax() - bounds.x) / sx + local.x : (next->YMax() - bounds.y) / sy + local.y;
        if (across) {
            auto b = std::partition_point(placed->begin(), placed->end(), [&](const PlacedChild& c) { return c.Hi < lo; });
            for (auto it = b; it != placed->end() && it->Lo <= hi; ++it) Collect(*it->Object, next, out);
        } else {
            auto b = std::partition_point(placed->begin(), placed->end(), [&](const PlacedChild& c) { return c.Lo > hi; });
            for (auto it = b; it != placed->end() && it->Hi >= lo; ++it) Collect(*it->Object, next, out);
        }
        if (placed->size() == children.size()) return;
        for (const auto& child : children)
            if (!group->IsPlaced(child.get())) Collect(*child, next, out);
        return;
    }
    for (const auto& child : children) Collect(*child, next, out);
}

/// The lowest bottom edge from `floor` up at which a box of `size`, centred across, meets
/// none of `avoid`.
float LowestFree(const std::vector<UiRect>& avoid, float x, Vec2 size, float floor, float gap) {
    float y = floor;
    for (bool moved = true; moved;) {
        moved = false;
        const UiRect box{x, y, size.x, size.y};
        for (const UiRect& r : avoid)
            if (r.Overlaps(box)) {
                y = r.YMax() + gap;
                moved = true;
                break;
            }
    }
    return y;
}

}  // namespace

std::vector<UiRect> ToastObstacles(const UiSystem& ui) {
    std::vector<UiRect> out;
    for (const Canvas* canvas : ui.Canvases()) Collect(canvas->Owner(), nullptr, out);
    return out;
}

ToastBox LayOutToast(const std::string& text, Vec2 screen, const std::vector<UiRect>& avoid) {
    ToastBox box;
    box.Font = std::max(14.0f, screen.y * 0.022f);
    box.Pad = box.Font * 0.8f;
    box.LineHeight = box.Font * 1.15f;
    box.Text = TextShaper::LayoutFitted({{text, std::nullopt}}, TextStyle{box.Font}, screen.x * 0.9f - 2 * box.Pad,
                                        box.LineHeight * MAX_LINES, true);
    const int lines = std::max<int>(1, static_cast<int>(box.Text.Lines.size()));
    box.Step = box.Text.LineHeight > 0 ? box.Text.LineHeight : box.LineHeight;
    const Vec2 size{box.Text.Width + 2 * box.Pad, box.LineHeight + (lines - 1) * box.Step + box.Pad};
    const float x = (screen.x - size.x) / 2;
    const float gap = box.Font * 0.5f, floor = screen.y * 0.03f;
    float y = LowestFree(avoid, x, size, floor, gap);
    if (y + size.y > screen.y * (1 - BOTTOM_SHARE)) {
        // Controls all the way up (a full list): above the bottom ones, as a phone does.
        std::vector<UiRect> bottom;
        for (const UiRect& r : avoid)
            if (r.YMax() <= screen.y * BOTTOM_SHARE) bottom.push_back(r);
        y = LowestFree(bottom, x, size, floor, gap);
    }
    box.Rect = {x, y, size.x, size.y};
    return box;
}

}  // namespace engine::ui
