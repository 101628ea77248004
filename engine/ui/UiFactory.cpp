/*
 * Builds ready-made controls as small object trees under a given parent. Each method creates the
 * root object, adds its graphics and child parts, then hands those parts to the control component,
 * which it returns for further setup. Most sizes inside a control are worked out once from the
 * size passed in, so a later resize does not recompute them. CreateLabel supplies the text for the
 * other controls, which then override its colour, alignment or margins as needed.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

Text& UiFactory::CreateLabel(GameObject& parent, const std::string& name, const std::string& text, float size) {
    auto& t = CreateStretched(parent, name).AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    // Labels lie over the graphics of their controls; as they are no raycast target, a tap reaches
    // the control's own graphic instead.
    t.SetRaycastTarget(false);
    t.SetColor(UiPalette::TEXT_DARK);
    return t;
}

Button& UiFactory::CreateButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 size) {
    GameObject& o = CreateUiObject(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta(size);
    auto& bg = o.AddComponent<Image>();
    bg.SetColor(UiPalette::ACCENT);
    auto& b = o.AddComponent<Button>();
    b.SetTargetGraphic(&bg);
    auto& t = CreateLabel(o, "Label", label, 44);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetBold(true);
    t.SetColor(UiPalette::TEXT_LIGHT);
    return b;
}

Toggle& UiFactory::CreateToggle(GameObject& parent, const std::string& name, const std::string& label, Vec2 size) {
    GameObject& o = CreateUiObject(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta(size);
    o.AddComponent<Image>().SetColor({1, 1, 1, 0});  // the whole row takes the tap
    auto& toggle = o.AddComponent<Toggle>();
    GameObject& box = CreateUiObject(o, "Box");
    auto& brt = *box.GetComponent<RectTransform>();
    brt.SetAnchors({0, 0.5f}, {0, 0.5f});
    brt.SetPivot({0, 0.5f});
    // The box is a square of 0.8 times the row height and the label starts one full height in. In
    // a row of 60 the box is 48 wide and the text starts at 60, which leaves a gap of 12.
    brt.SetSizeDelta({size.y * 0.8f, size.y * 0.8f});
    auto& boxImage = box.AddComponent<Image>();
    boxImage.SetColor(UiPalette::CONTROL);
    // The state colours go to the visible box, not to the transparent image on the row.
    toggle.SetTargetGraphic(&boxImage);
    GameObject& check = CreateStretched(box, "Checkmark");
    // The mark is inset by 12 on each side, so a box of 48 shows a mark of 24. It needs a row
    // higher than 30 to have any area.
    check.GetComponent<RectTransform>()->Stretch({12, 12}, {-12, -12});
    auto& mark = check.AddComponent<Image>();
    mark.SetColor(UiPalette::ACCENT);
    mark.SetRaycastTarget(false);
    toggle.SetCheckmark(&mark);
    auto& t = CreateLabel(o, "Label", label, 40);
    t.Rect().Stretch({size.y, 0}, {0, 0});
    t.SetAlignment(TextAnchor::MiddleLeft);
    t.SetColor(UiPalette::TEXT_LIGHT);
    return toggle;
}

Slider& UiFactory::CreateSlider(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& o = CreateUiObject(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta(size);
    GameObject& bg = CreateStretched(o, "Background");
    // Trims 30% off the top and bottom, so the track is the middle 40% of the height: at 50 it
    // loses 15 on each side and is 20 thick. The fill is a child of the track and shares that
    // thickness.
    bg.GetComponent<RectTransform>()->Stretch({0, size.y * 0.3f}, {0, -size.y * 0.3f});
    bg.AddComponent<Image>().SetColor(UiPalette::CONTROL);
    GameObject& fill = CreateStretched(bg, "Fill");
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetColor(UiPalette::ACCENT);
    fillImage.SetRaycastTarget(false);
    GameObject& handle = CreateUiObject(o, "Handle");
    auto& hrt = *handle.GetComponent<RectTransform>();
    // Anchored to the left edge over the full height, so the zero height in the size delta means
    // "as tall as the slider". The width equals the height, which makes the handle square.
    hrt.SetAnchors({0, 0}, {0, 1});
    hrt.SetSizeDelta({size.y, 0});
    auto& handleImage = handle.AddComponent<Image>();
    handleImage.SetColor(UiPalette::TEXT_LIGHT);
    auto& s = o.AddComponent<Slider>();
    s.SetTargetGraphic(&handleImage);
    s.SetFillRect(fill.GetComponent<RectTransform>());
    s.SetHandleRect(&hrt);
    return s;
}

InputField& UiFactory::CreateInputField(GameObject& parent, const std::string& name, const std::string& placeholder, Vec2 size) {
    GameObject& o = CreateUiObject(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta(size);
    auto& bg = o.AddComponent<Image>();
    bg.SetColor(UiPalette::CONTROL);
    auto& field = o.AddComponent<InputField>();
    field.SetTargetGraphic(&bg);
    auto& text = CreateLabel(o, "Text", "", 40);
    text.Rect().Stretch({24, 0}, {-24, 0});
    text.SetAlignment(TextAnchor::MiddleLeft);
    // Typed text stays on one line, and with rich text off any markup the user types shows as
    // plain characters.
    text.SetWrap(false);
    text.SetRichText(false);
    auto& ph = CreateLabel(o, "Placeholder", placeholder, 40);
    // The same margins as the text above, so typing begins where the placeholder began.
    ph.Rect().Stretch({24, 0}, {-24, 0});
    ph.SetAlignment(TextAnchor::MiddleLeft);
    ph.SetColor({0.5f, 0.5f, 0.55f, 1});
    // A child of the text object, so its position is relative to the text and follows it. It
    // starts hidden.
    GameObject& caret = CreateUiObject(text.Owner(), "Caret");
    auto& caretImage = caret.AddComponent<Image>();
    caretImage.SetColor(UiPalette::TEXT_DARK);
    caretImage.SetRaycastTarget(false);
    caret.SetActive(false);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&ph);
    field.SetCaret(caret.GetComponent<RectTransform>());
    return field;
}

Dropdown& UiFactory::CreateDropdown(GameObject& parent, const std::string& name, const std::vector<std::string>& options, Vec2 size) {
    GameObject& o = CreateUiObject(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta(size);
    auto& bg = o.AddComponent<Image>();
    bg.SetColor(UiPalette::CONTROL);
    auto& d = o.AddComponent<Dropdown>();
    d.SetTargetGraphic(&bg);
    auto& caption = CreateLabel(o, "Label", "", 40);
    caption.Rect().Stretch({24, 0}, {-80, 0});
    caption.SetAlignment(TextAnchor::MiddleLeft);
    auto& arrow = CreateLabel(o, "Arrow", "\xe2\x96\xbc", 36);  // ▼
    // The left offset is fixed from size.x: at a width of 300 the arrow spans 230 to 300, and the
    // caption, which stops 80 short of the right edge, ends at 220.
    arrow.Rect().Stretch({size.x - 70, 0}, {0, 0});
    arrow.SetAlignment(TextAnchor::MiddleCenter);
    d.SetCaption(&caption);
    d.AddOptions(options);
    return d;
}

ScrollRect& UiFactory::CreateScrollView(GameObject& parent, const std::string& name, bool vertical, float spacing) {
    GameObject& o = CreateUiObject(parent, name);
    // Invisible, but a raycast target: drags in the gaps between items still scroll.
    o.AddComponent<Image>().SetColor(Color::Clear());
    GameObject& viewport = CreateStretched(o, "Viewport");
    viewport.AddComponent<RectMask>();
    GameObject& content = CreateUiObject(viewport, "Content");
    auto& crt = *content.GetComponent<RectTransform>();
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    if (vertical) {
        // Pinned to the top edge across the viewport's full width, with the pivot at the top, so
        // the content grows downward as items are added. The zero size delta keeps its width equal
        // to the viewport's.
        crt.SetAnchors({0, 1}, {1, 1});
        crt.SetPivot({0.5f, 1});
        crt.SetSizeDelta({0, 0});
        auto& g = content.AddComponent<VerticalLayoutGroup>();
        g.Spacing = spacing;
        g.Pad = {20, 20, 20, 20};
        g.ChildAlignment = TextAnchor::UpperCenter;
        g.ForceExpandHeight = false;
        g.ForceExpandWidth = false;
        // Only the scrolling axis is fitted to the items; the other one follows the viewport
        // through the anchors.
        fitter.SetVerticalFit(FitMode::PreferredSize);
    } else {
        // The sideways counterpart: pinned to the left edge over the full height, so the content
        // grows to the right.
        crt.SetAnchors({0, 0}, {0, 1});
        crt.SetPivot({0, 0.5f});
        crt.SetSizeDelta({0, 0});
        auto& g = content.AddComponent<HorizontalLayoutGroup>();
        g.Spacing = spacing;
        g.Pad = {20, 20, 20, 20};
        g.ChildAlignment = TextAnchor::MiddleLeft;
        g.ForceExpandHeight = false;
        g.ForceExpandWidth = false;
        fitter.SetHorizontalFit(FitMode::PreferredSize);
    }
    auto& scroll = o.AddComponent<ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<RectTransform>());
    scroll.SetContent(&crt);
    // Exactly one axis scrolls, the one the layout group and the fitter were set up for.
    scroll.Vertical = vertical;
    scroll.Horizontal = !vertical;
    return scroll;
}

}  // namespace engine::ui
