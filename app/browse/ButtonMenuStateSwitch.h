#pragma once
// ButtonMenuStateSwitch: lets a panel show or hide the menu button as it appears and
// disappears.
#include "engine/core/Component.h"

namespace app {

enum class ActionType { None = 0, Disable = 1, Enable = 2 };

class ButtonMenuStateSwitch : public engine::Component {
public:
    ActionType actionOnEnable = ActionType::None;
    ActionType actionOnDisable = ActionType::None;

    std::string TypeName() const override { return "ButtonMenuStateSwitch"; }

protected:
    void OnEnabled() override { ApplyAction(actionOnEnable); }
    void OnDisabled() override { ApplyAction(actionOnDisable); }

private:
    static void ApplyAction(ActionType action);
};

}  // namespace app
