#pragma once
// ToggleGroup: at most one of its toggles on; with switch-off not allowed, exactly one
// once the group is live.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    /// Registered toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }

    std::string TypeName() const override { return "ToggleGroup"; }

protected:
    void OnEnabled() override { EnsureValid(); }
    void OnStart() override { EnsureValid(); }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    /// `on` just turned on: switch every other toggle off.
    void NotifyOn(Toggle& on, bool notify);
    void EnsureValid();
    std::vector<Toggle*> Toggles() const;

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
