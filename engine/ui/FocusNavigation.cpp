/*
 * Works out which controls the keyboard can reach and picks among them by geometry.
 * FocusCandidates walks the scene, keeps the controls whose clipped rect answers a raycast at its
 * middle, and sorts them into rows. NextInReadingOrder and NearestInDirection then work on that
 * list alone, comparing Selectable pointers and stored rects. The list therefore describes the
 * scene only as it was when built.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Cuts the rect to the screen first, then by each ancestor that has both a live RectMask and a
// RectTransform, stopping once nothing is left. A mask on the object itself does not count.
UiRect VisibleScreenRect(UiSystem& ui, GameObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt || !o.ActiveInHierarchy()) return {};
    Vec2 s = ui.ScreenSize();
    UiRect r = UiRect::Intersect(rt->ScreenRect(), {0, 0, s.x, s.y});
    for (GameObject* p = o.Parent(); p && !r.Empty(); p = p->Parent())
        if (auto* mask = p->GetComponent<RectMask>(); mask && mask->IsLive())
            if (auto* prt = p->GetComponent<RectTransform>()) r = UiRect::Intersect(r, prt->ScreenRect());
    return r;
}

namespace {

bool OnCanvas(GameObject& o) {
    for (GameObject* p = &o; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

// The raycast may return a child of the control, such as its label, so a hit on a descendant
// counts as a hit on the control.
bool Hits(UiSystem& ui, GameObject& o, Vec2 p) {
    GameObject* hit = ui.Events().Raycast(p);
    return hit && (hit == &o || hit->IsChildOf(o));
}

/// A tap at the middle of what shows would reach the control (no dialog lies over it).
bool Reachable(UiSystem& ui, GameObject& o, const UiRect& visible) { return Hits(ui, o, visible.Center()); }

}  // namespace

std::optional<Vec2> ReachablePoint(UiSystem& ui, GameObject& o, const UiRect& visible) {
    if (visible.Empty()) return std::nullopt;
    // The corner points sit 5% inside the edges, so they do not fall on the border itself: 10 and
    // 5 pixels in for a visible rect of 200 by 100.
    const float ix = visible.w * 0.05f, iy = visible.h * 0.05f;
    const Vec2 points[] = {visible.Center(),
                           {visible.x + ix, visible.YMax() - iy},
                           {visible.XMax() - ix, visible.YMax() - iy},
                           {visible.x + ix, visible.y + iy},
                           {visible.XMax() - ix, visible.y + iy}};
    for (Vec2 p : points)
        if (Hits(ui, o, p)) return p;
    return std::nullopt;
}

std::vector<FocusCandidate> FocusCandidates(UiSystem& ui) {
    std::vector<FocusCandidate> found;
    for (Selectable* s : ui.GetScene().Root().GetComponentsInChildren<Selectable>()) {
        // These cheap tests come before the clipping and the raycast, which cost more for each
        // control.
        if (!s->IsAlive() || !s->IsInteractable()) continue;
        GameObject& o = s->Owner();
        if (CanvasGroup::EffectiveAlpha(o) <= 0 || !OnCanvas(o)) continue;
        UiRect visible = VisibleScreenRect(ui, o);
        if (visible.Empty() || !Reachable(ui, o, visible)) continue;
        found.push_back({s, visible});
    }
    // Top edge first (screen y grows upwards); a control whose middle lies within the
    // first one's height shares its row.
    std::stable_sort(found.begin(), found.end(),
                     [](const FocusCandidate& a, const FocusCandidate& b) { return a.Visible.YMax() > b.Visible.YMax(); });
    std::vector<FocusCandidate> ordered;
    ordered.reserve(found.size());
    // Each pass takes one row. The list is sorted by top edge, so a row's members follow its lead
    // directly: a lead from y 100 to 140 takes a control whose middle is at 110, while one at 95
    // ends the row and leads the next.
    for (size_t i = 0; i < found.size();) {
        // This refers to slot i and not to a copy, so it must be read before the sort below, which
        // may put another control in that slot.
        const UiRect& lead = found[i].Visible;
        size_t end = i + 1;
        while (end < found.size() && found[end].Visible.Center().y >= lead.y) ++end;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const FocusCandidate& a, const FocusCandidate& b) { return a.Visible.x < b.Visible.x; });
        ordered.insert(ordered.end(), found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return ordered;
}

Selectable* NextInReadingOrder(const std::vector<FocusCandidate>& all, Selectable* current, bool backwards) {
    if (all.empty()) return nullptr;
    auto it = std::find_if(all.begin(), all.end(), [&](const FocusCandidate& c) { return c.Control == current; });
    if (it == all.end()) return backwards ? all.back().Control : all.front().Control;
    size_t i = static_cast<size_t>(it - all.begin());
    size_t n = all.size();
    // Adding n - 1 steps back without taking the unsigned index below zero: with four controls,
    // going back from 0 gives 3.
    return all[backwards ? (i + n - 1) % n : (i + 1) % n].Control;
}

Selectable* NearestInDirection(const std::vector<FocusCandidate>& all, Selectable* current, FocusDirection direction) {
    // A direction needs a starting rect, so a current control that is null or not listed gives
    // null here, unlike in NextInReadingOrder.
    auto it = std::find_if(all.begin(), all.end(), [&](const FocusCandidate& c) { return c.Control == current; });
    if (it == all.end()) return nullptr;
    const UiRect from = it->Visible;
    const Vec2 c0 = from.Center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusCandidate& c : all) {
        if (c.Control == current) continue;
        const UiRect& r = c.Visible;
        const Vec2 c1 = r.Center();
        float along = 0, across = 0;
        bool beyond = false;
        switch (direction) {
        // Screen y grows upwards. Besides a higher middle, the candidate's bottom edge must reach
        // the middle of the current control: from y 100 with height 40 it must start at 120 or
        // more. This keeps a slightly raised neighbour in the same row from counting as above. The
        // other directions mirror the test.
        case FocusDirection::Up: beyond = c1.y > c0.y && r.y >= from.y + from.h * 0.5f; along = c1.y - c0.y; across = c1.x - c0.x; break;
        case FocusDirection::Down: beyond = c1.y < c0.y && r.YMax() <= from.YMax() - from.h * 0.5f; along = c0.y - c1.y; across = c1.x - c0.x; break;
        case FocusDirection::Left: beyond = c1.x < c0.x && r.XMax() <= from.XMax() - from.w * 0.5f; along = c0.x - c1.x; across = c1.y - c0.y; break;
        case FocusDirection::Right: beyond = c1.x > c0.x && r.x >= from.x + from.w * 0.5f; along = c1.x - c0.x; across = c1.y - c0.y; break;
        }
        if (!beyond) continue;
        // Straying off the row or column costs more than going further along it.
        const float score = along + 2 * std::fabs(across);
        // A control 100 ahead and in line scores 100 and beats one 60 ahead but 30 aside, which
        // scores 120. On a tie the earlier one in reading order stays.
        if (score < bestScore) {
            bestScore = score;
            best = c.Control;
        }
    }
    return best;
}

void ScrollIntoView(GameObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    // Goes from the innermost scroll view outwards and asks for the object's rect again at each,
    // so a shift made by an inner view can count for the outer one.
    for (GameObject* p = o.Parent(); p; p = p->Parent())
        if (auto* scroll = p->GetComponent<ScrollRect>(); scroll && scroll->IsLive()) scroll->ShowScreenRect(rt->ScreenRect());
}

}  // namespace engine::ui
