/*
 * Builds the servers page out of UI objects and connects it to a ServersController.
 * BuildServersContent makes the scrolling list, gives the controller its two card templates, lets
 * BuildDescription create the hidden panel, then wires the copy buttons and adds the empty-state
 * message. From there the controller makes cards through MakeCard, while ServersPage shows the
 * message when there are none and clears cards and panel when the page is disabled. With
 * automation present, a probe reports the page's state as JSON. Later siblings are drawn over
 * earlier ones, so the order of creation matters.
 */
#include "app/servers/ServersScreen.h"

#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/servers/ServerCard.h"
#include "app/servers/ServersController.h"
#include "engine/core/GameObject.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/ObjectPath.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
namespace theme = app::theme;

constexpr float CARD_HEIGHT = 220;
constexpr float FIRST_CARD_HEIGHT = 300;  // the first server's card is the larger one
constexpr float ICON_SIDE = 160;

/// Keeps the page's cards only while it is shown: leaving it destroys them. Says so when
/// the page has no cards: the servers file has not arrived (its servers show as soon as
/// the list is made) or lists none.
class ServersPage : public engine::Component {
public:
    static constexpr const char* EMPTY_TEXT = "No servers to show yet. They show here as soon as the list is in.";
    engine::Ref<ServersController> controller;
    engine::Ref<GameObject> emptyMessage;
    std::string TypeName() const override { return "ServersPage"; }

protected:
    // Checks the card list every frame instead of being told about changes, and calls SetActive
    // only when the state differs. A missing controller counts as not empty, which keeps the
    // message hidden.
    void OnFrame() override {
        const bool empty = controller && controller->CurrentServerList.empty();
        if (GameObject* m = emptyMessage.Get(); m && m->ActiveSelf() != empty) m->SetActive(empty);
    }
    // Only the cards and the panel go: the controller keeps its items and icons, so InitListAll
    // can make the cards again from them.
    void OnDisabled() override {
        if (controller) {
            controller->ClearMainList();
            controller->HideDescription();
        }
    }
};

// The label takes no raycasts, so a tap on the text reaches the button or surface behind it.
ui::Text& Label(GameObject& parent, const std::string& name, float size, engine::Color color, ui::TextAnchor alignment) {
    ui::Text& text = ui::UiFactory::CreateLabel(parent, name, "", size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    return text;
}

// Offsets are measured from the anchors, with y pointing up: a top offset of -380 with the anchor
// at y = 1 lies 380 below the parent's top. The object must already have a RectTransform.
void Place(GameObject& o, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

// Builds one card and returns it with its references set but no data; AddCards then sets the item
// and calls InitMod. Both templates share this code and differ in object name, height, name size
// and face colour.
ServerCard& MakeCard(GameObject& parent, bool first) {
    const float height = first ? FIRST_CARD_HEIGHT : CARD_HEIGHT;
    GameObject& o = theme::MakeCard(parent, first ? "FirstServerCard" : "ServerCard");
    o.GetComponent<ui::RectTransform>()->SetSizeDelta({1000, height});
    // The list's column controls child heights and takes them from here, so this value and not the
    // size above decides the card's height.
    o.AddComponent<ui::LayoutElement>().PreferredHeight = height;
    // Used without a check: theme::MakeCard has to supply a child named Face that holds an Image.
    auto* face = o.FindChild("Face")->GetComponent<ui::Image>();
    if (first) face->SetColor(theme::color::SURFACE_RAISED);  // the featured server stands out
    ui::Button& button = o.AddComponent<ui::Button>();
    button.SetTargetGraphic(face);
    GameObject& icon = ui::CreateUiObject(o, "Icon");
    auto& iconRect = *icon.GetComponent<ui::RectTransform>();
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.SetSizeDelta({ICON_SIDE, ICON_SIDE});
    // Measured to the icon's centre: half a side plus M leaves a margin of M to the card's left
    // edge.
    iconRect.SetAnchoredPosition({theme::space::M + ICON_SIDE / 2, 0});
    auto& iconImage = icon.AddComponent<ui::RawImage>();
    // A placeholder tone until TrySetImage supplies a texture and turns the colour white.
    iconImage.SetColor(theme::color::SURFACE_PRESSED);
    iconImage.SetRaycastTarget(false);
    // The name starts at 160 + 2M + S from the left: the icon ends at M + 160, which leaves a gap
    // of M + S.
    ui::Text& name = Label(o, "Name", first ? theme::type::HEADING : theme::type::BODY, theme::color::TEXT, ui::TextAnchor::MiddleLeft);
    name.SetBold(true);
    // Clear of the badge in the top-right corner.
    Place(name.Owner(), {0, 0}, {1, 1}, {ICON_SIDE + 2 * theme::space::M + theme::space::S, 0},
          {-(theme::card::BADGE_WIDTH + 2 * theme::space::M), 0});
    GameObject& mark = ui::CreateUiObject(o, "NewMark");
    auto& markRect = *mark.GetComponent<ui::RectTransform>();
    markRect.SetAnchors({1, 1}, {1, 1});
    // With the pivot in the badge's own top-right corner, the offset below is the margin from the
    // card's corner.
    markRect.SetPivot({1, 1});
    markRect.SetSizeDelta({theme::card::BADGE_WIDTH, theme::card::BADGE_HEIGHT});
    markRect.SetAnchoredPosition({-theme::space::M, -theme::space::M});
    auto& badge = mark.AddComponent<ui::Image>();
    badge.SetSprite(theme::PillSprite());
    badge.SetColor(theme::color::NEW_BADGE);
    badge.SetRaycastTarget(false);
    ui::Text& markText = Label(mark, "Label", theme::type::CAPTION, theme::color::ON_ACCENT, ui::TextAnchor::MiddleCenter);
    markText.SetText("New");
    markText.SetBold(true);
    // Hidden until InitMod switches it on for an item whose IsNew is set.
    mark.SetActive(false);

    auto& card = o.AddComponent<ServerCard>();
    card.nameText = &name;
    card.icon = &iconImage;
    card.newMark = &mark;
    card.thisModBtn = &button;
    return card;
}

ui::Button& CopyButton(GameObject& parent, const std::string& name, const std::string& label) {
    ui::Button& button = theme::MakePrimaryButton(parent, name, label, {300, theme::space::PILL_HEIGHT});
    button.Owner().GetComponent<ui::Image>()->SetSprite(theme::PillSprite());
    return button;
}

/// One line of the panel: a caption, the value and its copy button.
ui::Text& CopyRow(GameObject& panel, const std::string& name, const std::string& caption, float top,
                  ui::Button*& buttonOut) {
    GameObject& row = ui::CreateUiObject(panel, name + "Row");
    // The top argument is the distance from the panel's upper edge down to the row's, hence the
    // negative offsets; the row is BUTTON_HEIGHT tall. For the address row it is 1240.
    Place(row, {0, 1}, {1, 1}, {theme::space::L, -top - theme::space::BUTTON_HEIGHT}, {-theme::space::L, -top});
    auto& surface = row.AddComponent<ui::Image>();
    surface.SetSprite(theme::RoundedSprite(theme::radius::M));
    surface.SetColor(theme::color::SURFACE);
    ui::Text& label = Label(row, "Caption", theme::type::CAPTION, theme::color::TEXT_SECONDARY, ui::TextAnchor::UpperLeft);
    label.SetText(caption);
    Place(label.Owner(), {0, 0}, {1, 1}, {theme::space::M, 0}, {-theme::space::M, -theme::space::XS});
    ui::Text& value = Label(row, name, theme::type::BODY, theme::color::TEXT, ui::TextAnchor::LowerLeft);
    // The 340 on the right keeps a long value clear of the 300-wide copy button and its margin.
    Place(value.Owner(), {0, 0}, {1, 1}, {theme::space::M, theme::space::S}, {-340, 0});
    ui::Button& button = CopyButton(row, "BtnCopy" + name, "Copy");
    auto& rect = *button.Owner().GetComponent<ui::RectTransform>();
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    // 150 is half the button's width, so its right edge sits S inside the row.
    rect.SetAnchoredPosition({-150 - theme::space::S, 0});
    buttonOut = &button;
    return value;
}

/// The description panel; its back button is the navigation's to wire.
GameObject& BuildDescription(GameObject& content, ServersController& c, ui::Button*& backOut) {
    GameObject& panel = ui::CreateStretched(content, "Description");
    panel.AddComponent<ui::Image>().SetColor(theme::color::BACKGROUND);  // covers the list, takes its taps
    GameObject& icon = ui::CreateUiObject(panel, "Icon");
    auto& iconRect = *icon.GetComponent<ui::RectTransform>();
    iconRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    iconRect.SetSizeDelta({320, 320});
    iconRect.SetAnchoredPosition({0, -200});
    auto& iconImage = icon.AddComponent<ui::RawImage>();
    iconImage.SetRaycastTarget(false);
    ui::Text& name = Label(panel, "Name", theme::type::HEADING, theme::color::TEXT, ui::TextAnchor::MiddleCenter);
    Place(name.Owner(), {0, 1}, {1, 1}, {theme::space::L, -480}, {-theme::space::L, -380});
    ui::Text& text = Label(panel, "DescriptionText", theme::type::BODY, theme::color::TEXT_SECONDARY, ui::TextAnchor::UpperLeft);
    Place(text.Owner(), {0, 0}, {1, 1}, {theme::space::L, 480}, {-theme::space::L, -500});
    ui::Button* copyAddress = nullptr;
    ui::Button* copyPort = nullptr;
    ui::Text& address = CopyRow(panel, "Address", "Address", 1240, copyAddress);
    // One row height and a gap of M below the address row, so the two stay apart if BUTTON_HEIGHT
    // changes.
    ui::Text& port = CopyRow(panel, "Port", "Port", 1240 + theme::space::BUTTON_HEIGHT + theme::space::M, copyPort);
    ui::Button& back = theme::MakeSecondaryButton(panel, "BtnCloseDescription", "Back", {400, theme::space::BUTTON_HEIGHT});
    auto& backRect = *back.Owner().GetComponent<ui::RectTransform>();
    backRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // Half the height is added because the position is that of the button's centre; its lower edge
    // ends up XL above the panel's bottom.
    backRect.SetAnchoredPosition({0, theme::space::XL + theme::space::BUTTON_HEIGHT / 2});
    backOut = &back;

    // These references are set together, so Probe can take a set descriptionPanel as a sign that
    // the texts and the icon are set too.
    c.descriptionPanel = &panel;
    c.descriptionIcon = &iconImage;
    c.descriptionName = &name;
    c.descriptionText = &text;
    c.descriptionAddress = &address;
    c.descriptionPort = &port;
    c.btnCopyAddress = copyAddress;
    c.btnCopyPort = copyPort;
    panel.SetActive(false);
    return panel;
}

// Takes a snapshot for automation without changing the page. Items cover the whole list and cards
// only those made so far, so 70 servers give 70 items but 30 cards right after InitListAll. A JSON
// null stands for a missing list position or a message that is not showing.
nlohmann::json Probe(ServersController& c, const GameObject* emptyMessage) {
    nlohmann::json items = nlohmann::json::array();
    for (const ModContentData* item : c.allObjList)
        items.push_back({{"Name", item->Name.Copy()},
                         {"AddressServer", item->AddressServer.value_or("")},
                         {"PortServer", item->PortServer.value_or("")},
                         {"IsNew", item->IsNew},
                         {"UrlPathIcon", item->UrlPathIcon.value_or("")},
                         {"iconLoaded", static_cast<bool>(c.Icons().Find(item->UrlPathIcon.Copy()))}});
    nlohmann::json cards = nlohmann::json::array();
    for (auto& ref : c.CurrentServerList)
        if (ServerCard* card = ref.Get())
            cards.push_back({{"path", engine::ObjectPath::Of(card->Owner())},
                             {"template", card->TemplateIndex},
                             {"name", card->nameText ? card->nameText->GetText() : ""},
                             {"newMark", card->newMark && card->newMark->ActiveSelf()},
                             {"hasIcon", card->HasImage()}});
    nlohmann::json description = {{"shown", c.DescriptionShown()}};
    if (c.descriptionPanel) {
        const GameObject& icon = c.descriptionIcon->Owner();
        description["name"] = c.descriptionName->GetText();
        description["description"] = c.descriptionText->GetText();
        description["address"] = c.descriptionAddress->GetText();
        description["port"] = c.descriptionPort->GetText();
        description["iconShown"] = static_cast<bool>(c.descriptionIcon->GetTexture());
        description["iconScale"] = {icon.LocalScale().x, icon.LocalScale().y, icon.LocalScale().z};
    }
    GameObject* list = c.listContent.Get();
    const ui::RectTransform* listRect = list ? list->GetComponent<ui::RectTransform>() : nullptr;
    return {{"building", c.Building()},
            {"items", items},
            {"cards", cards},
            {"listPosition", listRect ? nlohmann::json{listRect->AnchoredPosition().x, listRect->AnchoredPosition().y} : nlohmann::json()},
            {"description", description},
            {"emptyState", emptyMessage && emptyMessage->ActiveInHierarchy() ? nlohmann::json(ServersPage::EMPTY_TEXT) : nlohmann::json()}};
}

}  // namespace

ServersScreen BuildServersContent(GameObject& content, engine::SceneContext& context, ServersController& controller) {
    ServersScreen out;
    content.AddComponent<ui::Image>().SetColor(theme::color::BACKGROUND);
    theme::FitPanelTitle(content);
    ui::ScrollRect& list = ui::UiFactory::CreateScrollView(content, "List", true, theme::space::M);
    list.Owner().GetComponent<ui::RectTransform>()->Stretch({0, 0}, {0, 0});
    auto* column = list.Content()->Owner().GetComponent<ui::VerticalLayoutGroup>();
    // The inset is padding, not the viewport's edge, so the cards' shadows are not cut.
    column->Pad = {theme::space::L, theme::space::L, theme::space::L, theme::space::L};
    // The column sizes its cards from their layout elements. Spare height is not shared out, so a
    // short list keeps its cards at 300 and 220 instead of stretching them.
    column->ControlChildWidth = column->ControlChildHeight = true;
    column->ForceExpandWidth = true;
    column->ForceExpandHeight = false;
    column->SetDirty();
    controller.listContent = &list.Content()->Owner();
    controller.firstServerTemplate = [](GameObject& parent) -> ServerCard& { return MakeCard(parent, true); };
    controller.serverTemplate = [](GameObject& parent) -> ServerCard& { return MakeCard(parent, false); };
    out.List = &list;
    out.Description = &BuildDescription(content, controller, out.BtnBackServers);
    // Has to follow BuildDescription, which creates the copy buttons: WireButtons skips a button
    // that is not set yet.
    controller.WireButtons();
    ui::Text& empty = Label(content, "EmptyState", theme::type::BODY, theme::color::TEXT_SECONDARY, ui::TextAnchor::UpperCenter);
    empty.SetText(ServersPage::EMPTY_TEXT);
    empty.SetWrap(true);
    Place(empty.Owner(), {0, 1}, {1, 1}, {2 * theme::space::L, -400}, {-2 * theme::space::L, -2 * theme::space::XL});
    empty.Owner().SetActive(false);
    // The message is created after the panel and would lie over an open description; taking the
    // panel's index moves it just beneath.
    empty.Owner().SetSiblingIndex(out.Description->SiblingIndex());  // under the description
    auto& page = content.AddComponent<ServersPage>();
    page.controller = &controller;
    page.emptyMessage = &empty.Owner();

    if (context.automation) {
        engine::Ref<ServersController> ref(&controller);
        engine::Ref<GameObject> emptyRef(&empty.Owner());
        // The probe may be called after the page is gone, so it holds Refs and answers null for
        // the servers once the controller no longer exists.
        context.automation->RegisterProbe("servers", [ref, emptyRef] {
            return nlohmann::json{{"servers", ref ? Probe(*ref, emptyRef.Get()) : nlohmann::json()}};
        });
    }
    return out;
}

}  // namespace app
