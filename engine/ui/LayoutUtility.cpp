/*
 * Picks one size of an object out of what its alive, enabled layout sources report; the public
 * methods share Combine and differ in the value they fetch.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

namespace {

template <typename Get>
float Combine(const GameObject& o, Get get) {
    int bestPriority = -1;
    float best = 0;
    for (auto& c : o.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        auto* src = dynamic_cast<const ILayoutSource*>(c.get());
        if (!src) continue;
        float v = get(*src);
        // An unset value drops out before its priority counts, so a priority 1 element reporting
        // −1 leaves a priority 0 text's 80 in force.
        if (v < 0) continue;
        int p = src->LayoutPriority();
        if (p > bestPriority) { bestPriority = p; best = v; }
        else if (p == bestPriority) best = std::max(best, v);
    }
    // Zero when no source has a value.
    return bestPriority < 0 ? 0 : best;
}

}  // namespace

float LayoutUtility::Min(const GameObject& o, int axis) {
    return Combine(o, [axis](const ILayoutSource& s) { return s.MinSize(axis); });
}

float LayoutUtility::Preferred(const GameObject& o, int axis) {
    return std::max(Min(o, axis), Combine(o, [axis](const ILayoutSource& s) { return s.PreferredSize(axis); }));
}

float LayoutUtility::Flexible(const GameObject& o, int axis) {
    return Combine(o, [axis](const ILayoutSource& s) { return s.FlexibleSize(axis); });
}

}  // namespace engine::ui
