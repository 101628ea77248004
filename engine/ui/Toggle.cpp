/*
 * Keeps a toggle's state, check mark and listeners in step. Clicks and setters go through Set,
 * where a group can refuse a switch-off; the group itself writes the state directly when it turns
 * a toggle off. The group has a say only while both it and the toggle are live.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

bool Toggle::GroupActive() const {
    ToggleGroup* g = _group.Get();
    return g && g->IsLive() && IsLive();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (!group) return;
    group->Register(*this);
    if (_isOn && GroupActive()) group->NotifyOn(*this, true);
}

void Toggle::SetCheckmark(Graphic* g) {
    _checkmark = g;
    ShowState();
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    ToggleGroup* g = GroupActive() ? _group.Get() : nullptr;
    if (g && !on && !g->AllowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) {
            // The last one on stays on; a click on it says "on" again.
            if (notify) Raise(true);
            return;
        }
    }
    _isOn = on;
    ShowState();
    // _isOn is already true here, and the others report false before this toggle reports true.
    if (g && on) g->NotifyOn(*this, notify);
    if (notify) Raise(_isOn);
}

void Toggle::Raise(bool value) {
    // Copied, so a listener may add or clear listeners during the loop.
    auto listeners = _listeners;
    for (auto& fn : listeners) fn(value);
}

void Toggle::ShowState() {
    if (Graphic* c = _checkmark.Get()) c->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnDestroyed() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

}  // namespace engine::ui
