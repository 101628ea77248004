/*
 * Lays out UI objects by driving their layout controllers in a fixed order. The controllers of a
 * subtree or of the whole scene are gathered once with their depth in the object tree, and the
 * same list is then re-sorted twice per axis, deepest first for reading inputs and shallowest
 * first for setting layouts. Axis 0 is finished before axis 1 begins.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

struct Entry {
    Component* C;
    int Depth;
};

void Run(std::vector<Entry>& entries) {
    for (int axis = 0; axis < 2; ++axis) {
        // Inputs deepest first: a group reads the values of the groups below it.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Depth > b.Depth; });
        for (auto& e : entries)
            if (e.C->IsAlive() && e.C->IsLive())
                if (auto* src = dynamic_cast<ILayoutSource*>(e.C)) src->CalculateLayoutInput(axis);
        // Controllers shallowest first; on one object the fitter before the group.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.Depth != b.Depth) return a.Depth < b.Depth;
            return dynamic_cast<ILayoutController*>(a.C)->ControllerOrder() < dynamic_cast<ILayoutController*>(b.C)->ControllerOrder();
        });
        for (auto& e : entries)
            if (e.C->IsAlive() && e.C->IsLive()) dynamic_cast<ILayoutController*>(e.C)->SetLayout(axis);
    }
}

// The cast test here is what lets Run use the result of its own ILayoutController casts unchecked.
std::vector<Entry> Collect(UiSystem& ui, const GameObject* root) {
    std::vector<Entry> entries;
    for (Component* c : ui.LayoutComponents()) {
        if (!dynamic_cast<ILayoutController*>(c)) continue;
        GameObject& o = c->Owner();
        // A null root takes the whole scene; otherwise the root itself counts as part of its
        // subtree.
        if (root && &o != root && !o.IsChildOf(*root)) continue;
        int depth = 0;
        for (const GameObject* p = o.Parent(); p; p = p->Parent()) ++depth;
        entries.push_back({c, depth});
    }
    return entries;
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    auto entries = Collect(UiSystem::Of(root.GetScene()), &root);
    Run(entries);
}

void LayoutRebuilder::RebuildAll(UiSystem& ui) {
    auto entries = Collect(ui, nullptr);
    Run(entries);
}

}  // namespace engine::ui
