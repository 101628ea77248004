/*
 * Builds labels, buttons, tabs and input fields under a given parent, taking colours and shapes
 * from the theme, and returns references the caller can go on to place. Tab and SetTabSelected
 * belong together: the first creates the image and the "Label" child that the second looks up to
 * restyle.
 */
#include "app/addonmaker/AddonsLook.h"

#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

namespace app::addonlook {

namespace ui = engine::ui;
namespace theme = app::theme;

ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                engine::Color color, bool left) {
    engine::GameObject& o = ui::CreateStretched(parent, name);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(left ? ui::TextAnchor::MiddleLeft : ui::TextAnchor::MiddleCenter);
    // Kept out of hit testing, so a press on the text reaches the control beneath it.
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label, bool accent) {
    // The zero size is a placeholder; the caller lays the button out.
    return accent ? theme::MakePrimaryButton(parent, name, label, {0, 0}) : theme::MakeSecondaryButton(parent, name, label, {0, 0});
}

ui::Button& Tab(engine::GameObject& parent, const std::string& name, const std::string& label) {
    engine::GameObject& o = ui::CreateUiObject(parent, name);
    auto& bg = o.AddComponent<ui::Image>();
    auto& button = o.AddComponent<ui::Button>();
    button.SetTargetGraphic(&bg);
    theme::MakeLabel(o, "Label", label, theme::type::LABEL);
    // Runs last because it needs the image and the label to exist; it gives the new tab its first
    // sprite and text colour.
    SetTabSelected(button, false);
    return button;
}

void SetTabSelected(ui::Button& tab, bool selected) {
    // The state is shown by swapping in a pill sprite made for that colour, not by tinting one
    // shared sprite.
    if (auto* bg = tab.Owner().GetComponent<ui::Image>())
        bg->SetSprite(theme::PillSprite(selected ? theme::color::ACCENT : theme::color::SURFACE_RAISED));
    if (auto* label = tab.Owner().FindChild("Label")) {
        auto* text = label->GetComponent<ui::Text>();
        text->SetColor(selected ? theme::color::ON_ACCENT : theme::color::TEXT_SECONDARY);
        text->SetBold(selected);
    }
}

ui::InputField& Field(engine::GameObject& parent, const std::string& name, const std::string& placeholder) {
    ui::InputField& field = ui::UiFactory::CreateInputField(parent, name, placeholder);
    theme::StyleInputField(field);
    return field;
}

// The object must already have a RectTransform. The anchors span the parent's width at its top
// edge, so the size delta is added to that width: in a parent 400 wide, side 16 gives 400 - 32 =
// 368, centred by the pivot. Y grows upwards, hence the minus: top 20 and height 48 cover the band
// from 20 to 68 units below the top edge.
ui::RectTransform& TopBand(engine::GameObject& o, float top, float height, float side) {
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2 * side, height});
    rect.SetAnchoredPosition({0, -top});
    return rect;
}

}  // namespace app::addonlook
