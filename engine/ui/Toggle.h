#pragma once
// Toggle: an on/off control, optionally in a toggle group. A user click flips it;
// setters come with and without notification.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    using Listener = std::function<void(bool)>;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    /// Registers with the group (null leaves it); an "on" toggle switches the others off.
    void SetGroup(ToggleGroup* group);

    /// Shown while on (the check mark).
    void SetCheckmark(Graphic* g);

    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }

    void OnPointerClick(PointerData& e) override;
    std::string TypeName() const override { return "Toggle"; }

protected:
    void OnDestroyed() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Raise(bool value);
    void ShowState();
    bool GroupActive() const;

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _checkmark;
    std::vector<Listener> _listeners;
};

}  // namespace engine::ui
