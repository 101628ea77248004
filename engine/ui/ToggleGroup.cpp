/*
 * Tracks registered toggles and switches off the surplus ones. NotifyOn and EnsureValid write the
 * state of those directly, bypassing Set and its refusal to turn off the last one.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle& t) {
    for (auto& r : _toggles)
        if (r.Get() == &t) return;
    _toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also drops references whose toggle is gone.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &on && t->IsOn()) {
            t->_isOn = false;
            t->ShowState();
            if (notify) t->Raise(false);
        }
}

void ToggleGroup::EnsureValid() {
    auto on = ActiveToggles();
    if (!_allowSwitchOff && on.empty()) {
        auto all = Toggles();
        // Goes through SetIsOn, so the first registered toggle's listeners hear that it was
        // chosen.
        if (!all.empty()) all.front()->SetIsOn(true);
        return;
    }
    if (on.size() > 1) {
        // Starts at 1: of the toggles that are on, the earliest registered stays on.
        for (size_t i = 1; i < on.size(); ++i) {
            on[i]->_isOn = false;
            on[i]->ShowState();
            on[i]->Raise(false);
        }
    }
}

}  // namespace engine::ui
