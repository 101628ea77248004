/*
 * Builds the themed labels, buttons and cards as objects under a given parent. The three public
 * button makers differ only in size, sprite, colours and label style, and pass these to one shared
 * builder, which takes its text from the label maker. That builder also attaches a state component
 * holding the button, background, label and their colours. Cards are made separately, from a
 * shadow and a face.
 */
#include "app/scene/ThemeWidgets.h"

#include "app/scene/Theme.h"
#include "app/scene/ThemeSprites.h"
#include "app/scene/ThemedButtonLook.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace app::theme {
namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Filled by position in the calls below: normal, pressed, disabled, label. All four have the same
// type, so reordering the fields would swap colours without a compile error.
struct Look {
    engine::Color normal, pressed, disabled, label;
};

ui::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 size,
                       ui::SpriteRef sprite, const Look& look, float fontSize, bool bold, const char* childName = "Label") {
    GameObject& o = ui::CreateUiObject(parent, name);
    o.GetComponent<ui::RectTransform>()->SetSizeDelta(size);
    auto& bg = o.AddComponent<ui::Image>();
    bg.SetSprite(std::move(sprite));
    bg.SetColor(look.normal);
    auto& button = o.AddComponent<ui::Button>();
    ui::Text& label = MakeLabel(o, childName, text, fontSize);
    label.SetBold(bold);
    label.SetColor(look.label);
    // The state component needs references to all three parts, so it comes after the button,
    // background and label exist.
    auto& state = o.AddComponent<ThemedButtonLook>();
    state.button = engine::Ref<ui::Button>(&button);
    state.background = engine::Ref<ui::Image>(&bg);
    state.label = engine::Ref<ui::Text>(&label);
    state.normal = look.normal;
    state.pressed = look.pressed;
    state.disabled = look.disabled;
    state.labelNormal = look.label;
    // The disabled label colour is the same for every look, so Look has no field for it.
    state.labelDisabled = color::TEXT_DISABLED;
    // Runs last because it needs the references and colours set above.
    state.Refresh();
    return button;
}

}  // namespace

ui::Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, float size) {
    GameObject& o = ui::CreateStretched(parent, name);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetColor(color::TEXT);
    // The label stretches over its whole parent, so as a raycast target it would take the taps
    // meant for a button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& MakePrimaryButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 size) {
    return MakeButton(parent, name, label, size, RoundedSprite(radius::M),
                      {color::ACCENT, color::ACCENT_PRESSED, color::DISABLED, color::ON_ACCENT}, type::LABEL, true);
}

ui::Button& MakeSecondaryButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 size) {
    return MakeButton(parent, name, label, size, RoundedSprite(radius::M),
                      {color::SURFACE_RAISED, color::SURFACE_PRESSED, color::DISABLED, color::TEXT}, type::LABEL, false);
}

ui::Button& MakeIconButton(GameObject& parent, const std::string& name, const std::string& glyph, float size) {
    return MakeButton(parent, name, glyph, {size, size}, CircleSprite(),
                      {color::SURFACE_RAISED, color::SURFACE_PRESSED, color::DISABLED, color::TEXT}, type::HEADING, true, "Glyph");
}

GameObject& MakeCard(GameObject& parent, const std::string& name) {
    GameObject& card = ui::CreateUiObject(parent, name);
    GameObject& shadow = ui::CreateStretched(card, "Shadow");
    constexpr float BLUR = 18;
    // The shadow reaches BLUR beyond the card on each side and is shifted down by 6: with 18 that
    // is 24 below, 12 above and 18 left and right.
    shadow.GetComponent<ui::RectTransform>()->Stretch({-BLUR, -BLUR - 6}, {BLUR, BLUR - 6});
    auto& shade = shadow.AddComponent<ui::Image>();
    shade.SetSprite(ShadowSprite(radius::L, BLUR));
    shade.SetColor(color::SHADOW);
    // The shadow sticks out past the card, so it must not catch taps there.
    shade.SetRaycastTarget(false);
    GameObject& face = ui::CreateStretched(card, "Face");
    auto& bg = face.AddComponent<ui::Image>();
    bg.SetSprite(RoundedSprite(radius::L));
    bg.SetColor(color::SURFACE);
    return card;
}

}  // namespace app::theme
