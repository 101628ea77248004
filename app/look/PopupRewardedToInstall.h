#pragma once
// PopupRewardedToInstall: a yes/no popup. Open() shows it; Yes hides it and runs the
// given callback, No only hides it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace app {

class PopupRewardedToInstall : public engine::Component {
public:
    static PopupRewardedToInstall* Instance;

    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;

    void Open(std::function<void()> onYesButtonCLicked);

    std::string TypeName() const override { return "PopupRewardedToInstall"; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// The three controls of a question dialog that the skin maker wires itself.
class PanelsQuestionsWith2Btn : public engine::Component {
public:
    engine::Ref<engine::ui::Button> cancelBtnAnswer;
    engine::Ref<engine::ui::Button> assignBtnAnswer;
    engine::Ref<engine::Component> inputFieldAnswer;  // an engine::ui::InputField

    std::string TypeName() const override { return "PanelsQuestionsWith2Btn"; }
};

}  // namespace app
