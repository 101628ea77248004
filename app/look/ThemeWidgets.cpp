/*
 * Builds labels, buttons and cards in the app's colours, and restyles input fields, drop-downs and
 * toggles that already exist. The button makers differ only in sprite, colours and text style and
 * all go through MakeButton, which leaves the state colours to a ThemedButtonLook. The Style
 * functions find parts by child name and skip those that are absent. Two small components keep
 * working afterwards in the late frame: one refits a text to its width, the other styles a
 * drop-down's list once it is open.
 */
#include "app/look/ThemeWidgets.h"

#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemedButtonLook.h"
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

// The makers below fill this by position, so the order of the fields matters. The disabled label
// colour is not here because all buttons share TEXT_DISABLED.
struct Look {
    engine::Color normal, pressed, disabled, label;
};

// The background sits on the button object itself and the label is a stretched child named
// childName, so code that looks the label up must use that name ("Glyph" for icon buttons).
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
    auto& state = o.AddComponent<ThemedButtonLook>();
    state.button = engine::Ref<ui::Button>(&button);
    state.background = engine::Ref<ui::Image>(&bg);
    state.label = engine::Ref<ui::Text>(&label);
    state.normal = look.normal;
    state.pressed = look.pressed;
    state.disabled = look.disabled;
    state.labelNormal = look.label;
    state.labelDisabled = color::TEXT_DISABLED;
    // Must come last, once the references and colours above are set.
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
    // The label covers its whole parent, so it must not take the pointer from the button beneath
    // it.
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& MakePrimaryButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 size) {
    return MakeButton(parent, name, label, size, RoundedSprite(radius::M),
                      {color::ACCENT, color::ACCENT_PRESSED, color::DISABLED, color::ON_ACCENT}, type::LABEL, true);
}

ui::Button& MakeDangerButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 size) {
    return MakeButton(parent, name, label, size, RoundedSprite(radius::M),
                      {color::DANGER, color::DANGER_PRESSED, color::DISABLED, color::TEXT}, type::LABEL, true);
}

ui::Button& MakeSecondaryButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 size) {
    return MakeButton(parent, name, label, size, RoundedSprite(radius::M),
                      {color::SURFACE_RAISED, color::SURFACE_PRESSED, color::DISABLED, color::TEXT}, type::LABEL, false);
}

ui::Button& MakeIconButton(GameObject& parent, const std::string& name, const std::string& glyph, float size) {
    // Equal width and height keep the circle sprite round.
    return MakeButton(parent, name, glyph, {size, size}, CircleSprite(),
                      {color::SURFACE_RAISED, color::SURFACE_PRESSED, color::DISABLED, color::TEXT}, type::HEADING, true, "Glyph");
}

// The returned object has no image and no size of its own: the caller sizes it, and Shadow and
// Face stretch with it. Shadow is created before Face so that it lies beneath.
GameObject& MakeCard(GameObject& parent, const std::string& name) {
    GameObject& card = ui::CreateUiObject(parent, name);
    GameObject& shadow = ui::CreateStretched(card, "Shadow");
    constexpr float BLUR = 18;
    // Grows the shadow by the blur on every side, then moves it 6 units down: it reaches 24 below
    // the card, 12 above it and 18 to the left and right.
    shadow.GetComponent<ui::RectTransform>()->Stretch({-BLUR, -BLUR - 6}, {BLUR, BLUR - 6});
    auto& shade = shadow.AddComponent<ui::Image>();
    shade.SetSprite(ShadowSprite(radius::L, BLUR));
    shade.SetColor(color::SHADOW);
    shade.SetRaycastTarget(false);
    GameObject& face = ui::CreateStretched(card, "Face");
    auto& bg = face.AddComponent<ui::Image>();
    bg.SetSprite(RoundedSprite(radius::L));
    bg.SetColor(color::SURFACE);
    return card;
}

}  // namespace app::theme

// Factory controls in the app's look (appended).
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace app::theme {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

ui::Text* TextOf(GameObject& o, const char* child) {
    GameObject* c = o.FindChild(child);
    return c ? c->GetComponent<ui::Text>() : nullptr;
}

/// Shrinks a one-line text while it is wider than its rect; refits when the text or the
/// rect's width changes (a window resize, a new title).
class FitTextWidth : public engine::Component {
public:
    engine::Ref<ui::Text> text;
    // fullSize is the size each fit starts from, and minSize the floor. At the floor the text may
    // still be wider than its rect.
    float fullSize = 0, minSize = 0;

    void Refit() {
        ui::Text* t = text.Get();
        if (!t) return;
        const float width = t->Rect().Rect().w;
        // This runs every late frame, so measuring is skipped while neither width nor text has
        // changed. A font size set from outside stays only until the next refit.
        if (width == _width && t->GetText() == _text) return;
        _width = width;
        _text = t->GetText();
        // Measuring starts from the full size again, so a text that was shrunk can grow back when
        // it gets shorter or its rect wider.
        t->SetFontSize(fullSize);
        const float wanted = t->PreferredWidth();
        // A rect without width, as before layout, keeps the full size; the fit follows when the
        // width changes. Otherwise, a text 800 wide at size 60 in a rect of 600 gets 60 * 600 /
        // 800 = 45.
        if (width <= 0 || wanted <= width) return;
        // Width grows with the size; a second pass absorbs rounding of the glyph advances.
        float size = std::max(minSize, fullSize * width / wanted);
        t->SetFontSize(size);
        if (t->PreferredWidth() > width && size > minSize) t->SetFontSize(std::max(minSize, size * width / t->PreferredWidth()));
    }

    std::string TypeName() const override { return "FitTextWidth"; }

protected:
    void OnEnabled() override { Refit(); }
    void OnLateFrame() override { Refit(); }

private:
    // No real width is negative, so the first fit is never skipped.
    float _width = -1;
    std::string _text;
};

/// The open list of a drop-down is made by the drop-down itself; this gives it the look
/// in the same frame it opens, before it is drawn.
class ThemedDropdownList : public engine::Component {
public:
    engine::Ref<ui::Dropdown> dropdown;
    float fontSize = type::BODY;

    std::string TypeName() const override { return "ThemedDropdownList"; }

protected:
    void OnLateFrame() override {
        ui::Dropdown* d = dropdown.Get();
        if (!d || !d->IsExpanded()) return;
        ui::Canvas* canvas = Owner().GetComponentInParent<ui::Canvas>();
        if (!canvas) return;
        const auto& children = canvas->Owner().Children();
        // Walks from the newest child back, since the open list is looked for among the canvas's
        // direct children. A closed list can still be there waiting to be destroyed and must not
        // be styled in place of the open one.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject& list = **it;
            if (list.IsDestroyPending() || list.Name() != "DropdownList") continue;
            Style(list, *d);
            return;
        }
    }

private:
    void Style(GameObject& list, const ui::Dropdown& d) const {
        GameObject* panel = list.FindChild("Panel");
        if (!panel) return;
        auto* bg = panel->GetComponent<ui::Image>();
        // The panel's sprite doubles as the mark that the work is done, so each list is styled
        // once and the selected row's colours are not updated while it stays open.
        if (!bg || bg->GetSprite()) return;  // styled already
        if (auto* scrim = list.GetComponent<ui::Image>()) scrim->SetColor(color::SCRIM);
        bg->SetSprite(RoundedSprite(radius::M));
        bg->SetColor(color::SURFACE_PRESSED);
        for (auto& child : panel->Children()) {
            GameObject& item = *child;
            // Rows are matched by name: with Value() 3, the selected one is "Item3".
            const bool selected = item.Name() == "Item" + std::to_string(d.Value());
            if (auto* image = item.GetComponent<ui::Image>()) {
                image->SetSprite(RoundedSprite(radius::M));
                image->SetColor(selected ? color::SURFACE_RAISED : color::CLEAR);  // opaque: no seams in the slices
            }
            if (ui::Text* label = TextOf(item, "Label")) {
                label->SetColor(selected ? color::ACCENT : color::TEXT);
                // Only ever lowers the size, so a label that is already smaller keeps its own.
                label->SetFontSize(std::min(fontSize, label->FontSize()));
                label->SetBold(selected);
            }
        }
    }
};

}  // namespace

void StyleInputField(ui::InputField& field, float fontSize) {
    GameObject& o = field.Owner();
    if (auto* bg = o.GetComponent<ui::Image>()) {
        bg->SetSprite(RoundedSprite(radius::M));
        bg->SetColor(color::SURFACE_RAISED);
    }
    if (ui::Text* text = TextOf(o, "Text")) {
        text->SetColor(color::TEXT);
        text->SetFontSize(fontSize);
        // Insets the text by 24 + 8 = 32 units left and right; the placeholder below gets the same
        // inset so both start at the same place.
        text->Rect().Stretch({space::M + space::XS, 0}, {-(space::M + space::XS), 0});
        if (GameObject* caret = text->Owner().FindChild("Caret"))
            if (auto* image = caret->GetComponent<ui::Image>()) image->SetColor(color::ACCENT);
    }
    if (ui::Text* placeholder = TextOf(o, "Placeholder")) {
        placeholder->SetColor(color::TEXT_DISABLED);
        placeholder->SetFontSize(fontSize);
        placeholder->Rect().Stretch({space::M + space::XS, 0}, {-(space::M + space::XS), 0});
    }
}

void StyleDropdown(ui::Dropdown& dropdown, float fontSize) {
    GameObject& o = dropdown.Owner();
    if (auto* bg = o.GetComponent<ui::Image>()) {
        bg->SetSprite(RoundedSprite(radius::M));
        bg->SetColor(color::SURFACE_RAISED);
    }
    if (ui::Text* caption = TextOf(o, "Label")) {
        caption->SetColor(color::TEXT);
        caption->SetFontSize(fontSize);
        caption->SetWrap(false);
        // The right inset of 64 + 16 = 80 equals the arrow's width below, which keeps the caption
        // clear of the arrow.
        caption->Rect().Stretch({space::M + space::XS, 0}, {-(space::XL + space::S), 0});
    }
    if (ui::Text* arrow = TextOf(o, "Arrow")) {
        arrow->SetColor(color::TEXT_SECONDARY);
        arrow->SetFontSize(type::CAPTION);
        // Pins the arrow to the right edge over the full height, so the size delta's 0 means as
        // tall as the drop-down.
        arrow->Rect().SetAnchors({1, 0}, {1, 1});
        arrow->Rect().SetPivot({1, 0.5f});
        arrow->Rect().SetSizeDelta({space::XL + space::S, 0});
        arrow->Rect().SetAnchoredPosition({0, 0});
    }
    // The list's rows do not exist yet, so their look is left to this component, which waits for
    // the drop-down to expand.
    auto& list = o.AddComponent<ThemedDropdownList>();
    list.dropdown = engine::Ref<ui::Dropdown>(&dropdown);
    list.fontSize = fontSize;
}

void StyleToggle(ui::Toggle& toggle) {
    GameObject& o = toggle.Owner();
    if (GameObject* box = o.FindChild("Box")) {
        if (auto* image = box->GetComponent<ui::Image>()) {
            image->SetSprite(RoundedSprite(radius::S));
            image->SetColor(color::SURFACE_RAISED);
        }
        if (GameObject* mark = box->FindChild("Checkmark"))
            if (auto* image = mark->GetComponent<ui::Image>()) {
                // Half the box's corner radius, 8 against 16, suits the smaller mark inside it.
                image->SetSprite(RoundedSprite(radius::S / 2));
                image->SetColor(color::ACCENT);
            }
    }
    if (ui::Text* label = TextOf(o, "Label")) {
        label->SetColor(color::TEXT);
        label->SetFontSize(type::BODY);
    }
}

// Set the text's font size before calling this: the size it has now becomes the largest it will
// get. Wrapping goes off because the fit compares the width of a single line.
void FitTextToWidth(ui::Text& text, float minSize) {
    text.SetWrap(false);
    auto& fit = text.Owner().AddComponent<FitTextWidth>();
    fit.text = engine::Ref<ui::Text>(&text);
    fit.fullSize = text.FontSize();
    fit.minSize = minSize;
    // While the component is being added its text reference is still empty and Refit returns at
    // once, so the first real fit happens here.
    fit.Refit();
}

// Expects the title bar to be a sibling of the content, under the same parent. If the parent,
// "TitleBar" or "Title" is absent, nothing happens; otherwise the title shrinks to 38 at the
// least.
void FitPanelTitle(GameObject& panelContent) {
    GameObject* panel = panelContent.Parent();
    GameObject* bar = panel ? panel->FindChild("TitleBar") : nullptr;
    if (ui::Text* title = bar ? TextOf(*bar, "Title") : nullptr) FitTextToWidth(*title, type::LABEL);
}

}  // namespace app::theme
