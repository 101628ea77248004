#pragma once
// A subgroup button of the list screen's bar: a pill whose background swaps between a
// selected and a deselected sprite, with the subgroup's name on one or two labels.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

#include <optional>
#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace app {

class BtnsReselectSubGroup : public engine::Component {
public:
    engine::Ref<engine::ui::Text> thisText1ForSize;
    engine::Ref<engine::ui::Text> thisText2;
    engine::Ref<engine::ui::Image> thisIconImage;
    engine::ui::SpriteRef spriteSelect;
    engine::ui::SpriteRef spriteDeSelect;
    engine::Ref<engine::ui::Button> thisButton;
    /// Label colours for the two states (the look); unset leaves the label as it is.
    std::optional<engine::Color> textColorSelect, textColorDeSelect;
    /// With a minimum width, a new name resizes the pill to its text (in bold, as when
    /// selected) plus the padding.
    float minWidth = 0, textPadding = 0;

    void SetThisButton();
    /// Writes the name into whichever labels exist (and grows the pill to it).
    void SetNameSubgroup(const std::string& name);
    void SelectThisBtn();
    void DeSelectThisBtn();
    bool IsSelected() const { return _selected; }
    /// The name shown (the first label that exists).
    std::string Label() const;

    std::string TypeName() const override { return "BtnsReselectSubGroup"; }

private:
    void Apply();
    bool _selected = false;
};

}  // namespace app
