#pragma once
// Gives a button the theme's three states: its background takes the normal, pressed or
// disabled colour (and its label dims) as the button's state changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace app::theme {

class ThemedButtonLook : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> label;
    engine::Color normal, pressed, disabled;
    engine::Color labelNormal, labelDisabled;

    /// Applies the look for the button's state now.
    void Refresh();

    std::string TypeName() const override { return "ThemedButtonLook"; }

protected:
    void OnEnabled() override { Refresh(); }
    void OnLateFrame() override { Refresh(); }
};

}  // namespace app::theme
