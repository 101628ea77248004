#pragma once
// A group button of the main menu: its label turns bold while its group is the
// current one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app {

class BtnReselectGroup : public engine::Component {
public:
    engine::Ref<engine::ui::Text> thisText;
    engine::Ref<engine::ui::Button> thisButton;
    /// Optional marker shown only while selected (the look's accent edge).
    engine::Ref<engine::GameObject> selectedMark;

    /// Looks up the button on this object.
    void SetThisButton();
    void SelectThisBtn();
    void DeSelectThisBtn();
    bool IsSelected() const { return _selected; }

    std::string TypeName() const override { return "BtnReselectGroup"; }

private:
    void Apply();
    bool _selected = false;
};

}  // namespace app
