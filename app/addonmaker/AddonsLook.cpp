#include "app/addonmaker/AddonsLook.h"

#include "app/scene/Theme.h"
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

ui::Image& Fill(engine::GameObject& o, engine::Color color, bool raycast) {
    auto& image = o.AddComponent<ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                engine::Color color, bool left) {
    engine::GameObject& o = ui::CreateStretched(parent, name);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(left ? ui::TextAnchor::MiddleLeft : ui::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label, bool accent) {
    engine::GameObject& o = ui::CreateUiObject(parent, name);
    auto& bg = Fill(o, accent ? theme::color::ACCENT : theme::color::SURFACE_RAISED, true);
    auto& button = o.AddComponent<ui::Button>();
    button.SetTargetGraphic(&bg);
    Label(o, "Label", label, theme::type::LABEL, accent ? theme::color::ON_ACCENT : theme::color::TEXT).SetBold(true);
    return button;
}

ui::InputField& Field(engine::GameObject& parent, const std::string& name, const std::string& placeholder) {
    ui::InputField& field = ui::UiFactory::CreateInputField(parent, name, placeholder);
    engine::GameObject& o = field.Owner();
    o.GetComponent<ui::Image>()->SetColor(theme::color::SURFACE_PRESSED);
    if (auto* text = o.FindChild("Text")) {
        auto* t = text->GetComponent<ui::Text>();
        t->SetColor(theme::color::TEXT);
        t->SetFontSize(theme::type::BODY);
        if (auto* caret = text->FindChild("Caret")) caret->GetComponent<ui::Image>()->SetColor(theme::color::ACCENT);
    }
    if (auto* ph = o.FindChild("Placeholder")) {
        auto* t = ph->GetComponent<ui::Text>();
        t->SetColor(theme::color::TEXT_SECONDARY);
        t->SetFontSize(theme::type::BODY);
    }
    return field;
}

ui::RectTransform& TopBand(engine::GameObject& o, float top, float height, float side) {
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2 * side, height});
    rect.SetAnchoredPosition({0, -top});
    return rect;
}

}  // namespace app::addonlook
