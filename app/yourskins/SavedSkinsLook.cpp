/*
 * Builds the themed labels, buttons and name fields of the saved-skins screens, adding each under
 * the parent it is given and returning a reference to it. Buttons and fields come from shared
 * factories, and fields are then restyled here. MakeNameReason takes a finished field and hangs a
 * hidden line of text beneath it.
 */
#include "app/yourskins/SavedSkinsLook.h"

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

namespace app::skinslook {

namespace ui = engine::ui;

ui::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                   engine::Color color) {
    auto& label = ui::CreateStretched(parent, name).AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    // The label fills its parent, so as a raycast target it could take clicks meant for what lies
    // under it.
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& label, bool accent,
                       engine::Vec2 size) {
    // The app's own buttons: rounded, with the pressed and disabled looks of every dialog.
    return accent ? theme::MakePrimaryButton(parent, name, label, size) : theme::MakeSecondaryButton(parent, name, label, size);
}

engine::GameObject& MakeNameReason(engine::GameObject& field) {
    // A child of the field, so it stays under it wherever a layout puts the field; wider
    // than a short field, for the longer reasons.
    engine::GameObject& o = ui::CreateUiObject(field, "NameNotValid");
    auto& rect = *o.GetComponent<ui::RectTransform>();
    // Both anchors sit on the field's bottom-left corner and the pivot is the text's own top-left,
    // so the box hangs XS below the field and stays 900 by 56 whatever the field's size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({900, 56});
    rect.SetAnchoredPosition({theme::space::S, -theme::space::XS});
    auto& text = o.AddComponent<ui::Text>();
    text.SetFontSize(theme::type::CAPTION);
    text.SetColor(theme::color::DANGER);
    text.SetAlignment(ui::TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);
    // Starts hidden and without text; the reason is filled in when it is shown.
    o.SetActive(false);
    return o;
}

ui::InputField& MakeField(engine::GameObject& parent, const std::string& name, const std::string& placeholder,
                          engine::Vec2 size) {
    ui::InputField& field = ui::UiFactory::CreateInputField(parent, name, placeholder, size);
    engine::GameObject& o = field.Owner();
    o.GetComponent<ui::Image>()->SetColor(theme::color::SURFACE_PRESSED);
    o.GetComponent<ui::Image>()->SetSprite(theme::RoundedSprite(theme::radius::M));
    // The children are looked up by name; a missing one is skipped.
    if (auto* text = o.FindChild("Text")) {
        auto* t = text->GetComponent<ui::Text>();
        t->SetColor(theme::color::TEXT);
        t->SetFontSize(theme::type::BODY);
    }
    if (auto* ph = o.FindChild("Placeholder")) ph->GetComponent<ui::Text>()->SetColor(theme::color::TEXT_SECONDARY);
    return field;
}

}  // namespace app::skinslook
