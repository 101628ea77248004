/*
 * Builds the widgets of both pages in code and leaves the filling to FaqPanelController. BuildPage
 * makes a scroll list and gives the controller its text, its container and two templates,
 * MakeEntry and MakeSeparator, which run later, each time the page is built. MakeEntry lays out
 * one card and connects its parts to OpenFaQPanel and UIAccordionElement, which rely on the order
 * and the components set up here. The pages differ in their text and in whether entries carry copy
 * buttons. PageProbe reads the finished rows back as JSON for automation.
 */
#include "app/help/HelpScreens.h"

#include "app/help/FaqPanelController.h"
#include "app/help/HelpTexts.h"
#include "app/help/OpenFaQPanel.h"
#include "app/help/UIAccordionElement.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
namespace theme = app::theme;

constexpr float HEADLINE_HEIGHT = 150;
constexpr const char* COPY_TOAST = "Copied to clipboard";

ui::Text& AddText(GameObject& o, const std::string& text, float size, engine::Color color) {
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    // Labels take no taps, so a touch on the text reaches the button or entry beneath it.
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& MakeCopyButton(GameObject& parent, const std::string& name) {
    GameObject& o = ui::CreateUiObject(parent, name);
    auto& bg = o.AddComponent<ui::Image>();
    bg.SetSprite(theme::PillSprite());
    bg.SetColor(theme::color::ACCENT_SOFT_ON_SURFACE);
    auto& button = o.AddComponent<ui::Button>();
    // The pill image is the button's target graphic, so the press feedback shows on the background
    // and not on the label.
    button.SetTargetGraphic(&bg);
    auto& label = AddText(ui::CreateStretched(o, "Label"), "Copy", theme::type::CAPTION, theme::color::ACCENT);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetBold(true);
    return button;
}

/// One entry: "Headline" (title, arrow, title copy button) over "Body" (text, copy button).
OpenFaQPanel& MakeEntry(GameObject& parent, bool withCopy) {
    GameObject& entry = ui::CreateUiObject(parent, "Entry");
    auto& face = entry.AddComponent<ui::Image>();
    face.SetSprite(theme::RoundedSprite(theme::radius::L));
    face.SetColor(theme::color::SURFACE);
    // The mask cuts off whatever lies below the entry's current height; this is what hides the
    // body while the entry is closed.
    entry.AddComponent<ui::RectMask>();
    auto& column = entry.AddComponent<ui::VerticalLayoutGroup>();
    column.ControlChildWidth = column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    // Has to exist before UIAccordionElement is added, because that component looks it up when
    // created and animates the entry through its preferred height.
    entry.AddComponent<ui::LayoutElement>();

    // The headline must stay the first child: UIAccordionElement measures child 0 to get the
    // closed height.
    GameObject& headline = ui::CreateUiObject(entry, "Headline");
    headline.AddComponent<ui::LayoutElement>().PreferredHeight = HEADLINE_HEIGHT;
    GameObject& title = ui::CreateStretched(headline, "Title");
    // The right inset keeps the title clear of what sits at the right edge. With centred pivots
    // the arrow covers 40 to 120 units from that edge and the copy button 140 to 300, so insets of
    // 140 and 320 each leave a gap of 20.
    title.GetComponent<ui::RectTransform>()->Stretch({theme::space::L, 0}, {withCopy ? -320.f : -140.f, 0});
    auto& titleText = AddText(title, "", theme::type::BODY, theme::color::TEXT);
    titleText.SetBold(true);
    titleText.SetAlignment(ui::TextAnchor::MiddleLeft);
    GameObject& arrow = ui::CreateUiObject(headline, "Arrow");
    auto& arrowRect = *arrow.GetComponent<ui::RectTransform>();
    arrowRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    arrowRect.SetSizeDelta({80, 80});
    arrowRect.SetAnchoredPosition({-80, 0});
    AddText(arrow, "\u25BC", theme::type::CAPTION, theme::color::TEXT_SECONDARY).SetAlignment(ui::TextAnchor::MiddleCenter);

    GameObject& body = ui::CreateUiObject(entry, "Body");
    auto& bodyColumn = body.AddComponent<ui::VerticalLayoutGroup>();
    bodyColumn.ControlChildWidth = bodyColumn.ControlChildHeight = true;
    bodyColumn.ForceExpandWidth = true;
    bodyColumn.ForceExpandHeight = false;
    bodyColumn.Spacing = theme::space::S;
    bodyColumn.Pad = {theme::space::L, theme::space::L, 0, theme::space::L};
    GameObject& bodyTextObject = ui::CreateUiObject(body, "Text");
    auto& bodyText = AddText(bodyTextObject, "", theme::type::BODY, theme::color::TEXT_SECONDARY);
    // Wrapping makes the body's height depend on its text, which is why the open height is
    // measured and not fixed.
    bodyText.SetWrap(true);
    bodyText.SetAlignment(ui::TextAnchor::UpperLeft);

    auto& panel = entry.AddComponent<OpenFaQPanel>();
    auto& accordion = entry.AddComponent<UIAccordionElement>();
    panel.accordionElement = &accordion;
    panel.arrowImage = &arrowRect;
    panel.headlineText = &titleText;
    panel.bodyText = &bodyText;
    // Must be set before Init runs, since Init adds the copy listeners only when the flag is on.
    panel.isNeedBtnCopy = withCopy;
    panel.stringShowAlertMain = COPY_TOAST;
    // Without copying, both button references stay empty; OpenFaQPanel tests them before use.
    if (withCopy) {
        ui::Button& titleCopy = MakeCopyButton(headline, "BtnCopyTitle");
        auto& rect = *titleCopy.Owner().GetComponent<ui::RectTransform>();
        rect.SetAnchors({1, 0.5f}, {1, 0.5f});
        rect.SetSizeDelta({160, 90});
        rect.SetAnchoredPosition({-220, 0});
        // Added after the text, so the body's column places it below the answer.
        ui::Button& copy = MakeCopyButton(body, "BtnCopy");
        // The column controls its children's heights, so the button states its own here.
        copy.Owner().AddComponent<ui::LayoutElement>().PreferredHeight = theme::space::PILL_HEIGHT;
        panel.btnCopyTitle = &titleCopy;
        panel.btnCopy = &copy;
    }
    return panel;
}

GameObject& MakeSeparator(GameObject& parent) {
    GameObject& line = ui::CreateUiObject(parent, "Separator");
    // Entries are cards; the separator is the gap between them.
    line.AddComponent<ui::LayoutElement>().PreferredHeight = theme::space::S;
    // The image is fully clear and takes no taps, so the gap neither shows nor blocks dragging the
    // list.
    auto& gap = line.AddComponent<ui::Image>();
    gap.SetColor(theme::color::CLEAR);
    gap.SetRaycastTarget(false);
    return line;
}

FaqPanelController& BuildPage(GameObject& content, const char* text, bool withCopy) {
    ui::ScrollRect& list = ui::UiFactory::CreateScrollView(content, "List", true, 0);
    list.Owner().GetComponent<ui::RectTransform>()->Stretch({0, 0}, {0, 0});
    // Entries go into the scroll view's content object, not into the page's own, so that they
    // scroll.
    GameObject& rows = list.Content()->Owner();
    auto* column = rows.GetComponent<ui::VerticalLayoutGroup>();
    column->ControlChildWidth = column->ControlChildHeight = true;
    column->ForceExpandWidth = true;
    column->Pad = {theme::space::L, theme::space::L, theme::space::L, theme::space::L};
    // The scroll view came with this group already made, so the changed fields are followed by a
    // request for a new layout.
    column->SetDirty();
    auto& toggles = content.AddComponent<ui::ToggleGroup>();
    // Lets a second tap close the open entry; otherwise the group would insist on keeping one
    // open.
    toggles.SetAllowSwitchOff(true);

    auto& controller = content.AddComponent<FaqPanelController>();
    controller.textFaq = text;
    controller.container = &rows;
    controller.toggleGroup = &toggles;
    // The flag is captured by value because the template is called long after this function has
    // returned.
    controller.entryTemplate = [withCopy](GameObject& parent) -> OpenFaQPanel& { return MakeEntry(parent, withCopy); };
    controller.separatorTemplate = MakeSeparator;
    return controller;
}

// Reports one page's state. If the controller is gone, the result is just "shown" false with no
// entries, and it has no "separators" member.
nlohmann::json PageProbe(const engine::Ref<FaqPanelController>& page) {
    nlohmann::json out = {{"shown", false}, {"entries", nlohmann::json::array()}};
    FaqPanelController* controller = page.Get();
    if (!controller) return out;
    out["shown"] = controller->Owner().ActiveInHierarchy();
    out["separators"] = 0;
    // Separators are counted by object name, which must match the one MakeSeparator gives. A page
    // of three entries has two, as none follows the last.
    int separators = 0;
    if (GameObject* rows = controller->container.Get())
        for (auto& child : rows->Children())
            if (!child->IsDestroyPending() && child->Name() == "Separator") ++separators;
    out["separators"] = separators;
    for (OpenFaQPanel* entry : controller->Entries()) {
        // A height of -1 in the output means that the entry has no layout element.
        auto* element = entry->Owner().GetComponent<ui::LayoutElement>();
        out["entries"].push_back({{"headline", entry->headlineText->GetText()},
                                  {"body", entry->bodyText->GetText()},
                                  {"open", entry->accordionElement->IsOn()},
                                  {"height", element ? element->PreferredHeight : -1.0f},
                                  {"magnetScroll", entry->accordionElement->DoMagnetScrollOnOpen}});
    }
    return out;
}

}  // namespace

void BuildHelpPagesContent(GameObject& helpContent, GameObject& commandsContent, engine::SceneContext& context) {
    theme::FitPanelTitle(helpContent);
    theme::FitPanelTitle(commandsContent);
    // Help entries are built without copy buttons, command entries with them.
    engine::Ref<FaqPanelController> help(&BuildPage(helpContent, help::HELP_TEXT, false));
    engine::Ref<FaqPanelController> commands(&BuildPage(commandsContent, help::COMMANDS_TEXT, true));
    if (context.automation) {
        // The probe holds references by value, not raw pointers, so it can be asked after a page
        // has been destroyed.
        context.automation->RegisterProbe("faq", [help, commands] {
            return nlohmann::json{{"faq", {{"help", PageProbe(help)}, {"commands", PageProbe(commands)}}}};
        });
    }
}

}  // namespace app
