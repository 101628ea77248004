/*
 * Builds the addon maker's object tree in code and hands its parts to the components that run it.
 * BuildAddonsContent creates the list screen and its controller, then hangs the edit screen and
 * the pop-up beside it under the same content. Cards and stat rows are not built here: BuildCard
 * and BuildRow are passed on as templates, to be called later for each mob or stat. Control then
 * runs through the controller: a tab asks it for a subgroup, it builds the cards, and
 * SubgroupShown comes back to colour the tabs. The references must be set before the controller is
 * given its list, since it skips what is unset.
 */
#include "app/addonmaker/AddonsScreenBuilder.h"

#include "app/addonmaker/AddonEditScreen.h"
#include "app/addonmaker/AddonStatRow.h"
#include "app/addonmaker/AddonsLook.h"
#include "app/addonmaker/AddonsProbe.h"
#include "app/addonmaker/AddonsScreenController.h"
#include "app/addonmaker/MobPanel.h"
#include "app/addonmaker/OptPopup.h"
#include "app/catalog/Constants.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
namespace color = theme::color;
namespace space = theme::space;
namespace type = theme::type;
using namespace addonlook;

// A 180 picture centred in a 220 card leaves 20 above and below it.
constexpr float CARD_HEIGHT = 220;
constexpr float PICTURE = 180;
constexpr float ROW_HEIGHT = 120;
constexpr float RANGE_HEIGHT = 44;
// 120 for the field plus 44 for the range line under it, so 164 for each row. BuildEditScreen
// sizes the rows area from this sum.
constexpr float STAT_ROW_HEIGHT = ROW_HEIGHT + RANGE_HEIGHT;

// Used as the controller's cardTemplate. The title stays empty here, because the controller calls
// Init with the mob on the returned panel right after. MakeCard has to supply a child named "Face"
// with an Image, which is used without a check.
MobPanel& BuildCard(GameObject& parent) {
    GameObject& card = theme::MakeCard(parent, "MobCard");
    auto& main = card.AddComponent<ui::Button>();
    main.SetTargetGraphic(card.FindChild("Face")->GetComponent<ui::Image>());
    card.AddComponent<ui::LayoutElement>().PreferredHeight = CARD_HEIGHT;

    GameObject& picture = ui::CreateUiObject(card, "Picture");
    scene::PlaceAt(picture, {0, 0.5f}, {0, 0.5f}, {space::M, 0}, {PICTURE, PICTURE});
    auto& image = picture.AddComponent<ui::RawImage>();
    image.SetColor(color::SURFACE);
    // The picture takes no raycasts, so a tap on it counts as a tap on the card.
    image.SetRaycastTarget(false);

    // Same place and size as the picture and created after it, so it covers the picture while
    // shown. The one CanvasGroup spans both the backing and the spinner, which lets MobPanel
    // handle them through a single reference.
    GameObject& loading = ui::CreateUiObject(card, "Loading");
    scene::PlaceAt(loading, {0, 0.5f}, {0, 0.5f}, {space::M, 0}, {PICTURE, PICTURE});
    Fill(loading, color::SURFACE_RAISED).SetSprite(theme::RoundedSprite(theme::radius::M));
    auto& group = loading.AddComponent<ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    GameObject& spinner = ui::CreateUiObject(loading, "Spinner");
    scene::PlaceAt(spinner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
    Fill(spinner, color::ACCENT).SetSprite(theme::RingSprite());

    auto& title = Label(card, "Title", "", type::HEADING, color::TEXT, true);
    // The left inset clears the picture: its margin M, its width and a gap L. The right inset
    // clears two icon buttons and three gaps of M: at the card's edge, between the buttons, and
    // between the title and the heart. Another button on the card would need one more of each.
    title.Rect().Stretch({space::M + PICTURE + space::L, 0}, {-(2 * space::ICON_BUTTON + 3 * space::M), 0});

    GameObject& like = ui::CreateUiObject(card, "BtnFavorite");
    // Shifted left by the options button's width plus two gaps, since that button occupies the
    // card's right edge.
    scene::PlaceAt(like, {1, 0.5f}, {1, 0.5f}, {-(space::ICON_BUTTON + 2 * space::M), 0}, {space::ICON_BUTTON, space::ICON_BUTTON});
    auto& likeBg = Fill(like, color::SURFACE_RAISED, true);
    likeBg.SetSprite(theme::CircleSprite());
    auto& toggle = like.AddComponent<ui::Toggle>();
    toggle.SetTargetGraphic(&likeBg);
    Label(like, "HeartOff", "\u2661", type::HEADING, color::TEXT_SECONDARY);
    // The filled heart is the check mark: drawn over the outline while on.
    auto& heart = Label(like, "Checkmark", "\u2665", type::HEADING, color::FAVORITE);
    toggle.SetCheckmark(&heart);

    ui::Button& opt = Button(card, "BtnOptions", "\u22EF", false);
    scene::PlaceAt(opt.Owner(), {1, 0.5f}, {1, 0.5f}, {-space::M, 0}, {space::ICON_BUTTON, space::ICON_BUTTON});
    // The Button helper gives a generic button, restyled here as a round icon. Its Image and its
    // child named "Label" are relied on without a check.
    opt.Owner().GetComponent<ui::Image>()->SetSprite(theme::CircleSprite());
    opt.Owner().FindChild("Label")->GetComponent<ui::Text>()->SetFontSize(type::HEADING);

    auto& panel = card.AddComponent<MobPanel>();
    panel.thisMobBtn = &main;
    panel.titleText = &title;
    panel.mobImage = &image;
    panel.optBtn = &opt;
    panel.likeToggle = &toggle;
    panel.loadingGroup = &group;
    return panel;
}

// Used as the edit screen's rowTemplate. The label takes the left 40% of the width and the field
// the other 60%, both above the bottom strip of RANGE_HEIGHT that holds the range text.
AddonStatRow& BuildRow(GameObject& parent) {
    GameObject& row = ui::CreateUiObject(parent, "StatRow");
    row.AddComponent<ui::LayoutElement>().PreferredHeight = STAT_ROW_HEIGHT;
    auto& label = Label(row, "Label", "", type::BODY, color::TEXT, true);
    label.Rect().SetAnchors({0, 0}, {0.4f, 1});
    label.Rect().SetOffsetMin({0, RANGE_HEIGHT});
    ui::InputField& field = Field(row, "Field", "");
    auto& fieldRect = *field.Owner().GetComponent<ui::RectTransform>();
    fieldRect.SetAnchors({0.4f, 0}, {1, 1});
    fieldRect.SetPivot({0.5f, 0.5f});
    // In a row of 164 the field runs from 44 + XS up to 164 - XS, so it is 120 - 2 * XS high and
    // never touches the range line.
    fieldRect.SetOffsetMin({0, RANGE_HEIGHT + space::XS});
    fieldRect.SetOffsetMax({0, -space::XS});
    // The unit and the range the game accepts, under the field.
    // The whole row's width, ending under the field's right edge: room for the longer ones.
    auto& range = Label(row, "Range", "", type::CAPTION, color::TEXT_SECONDARY, true);
    range.SetAlignment(ui::TextAnchor::MiddleRight);
    range.Rect().SetAnchors({0, 0}, {1, 0});
    range.Rect().SetPivot({0.5f, 0});
    range.Rect().SetOffsetMin({0, 0});
    range.Rect().SetOffsetMax({-space::S, RANGE_HEIGHT});
    field.SetContentType(ui::ContentType::Decimal);
    auto& component = row.AddComponent<AddonStatRow>();
    component.labelText = &label;
    component.inputField = &field;
    // Found by name among the children Field makes, so the name has to stay the same on both
    // sides.
    component.placeholderText = field.Owner().FindChild("Placeholder")->GetComponent<ui::Text>();
    component.rangeText = &range;
    return component;
}

// Stacks its bands by hand from the top edge down. The screen starts inactive and is shown by the
// controller's OpenEditScreen, after Init has received the mob.
AddonEditScreen& BuildEditScreen(GameObject& content) {
    GameObject& screen = ui::CreateStretched(content, "AddonEditScreen");
    screen.SetActive(false);
    Fill(screen, color::BACKGROUND, true);

    // The creature's display name heads the screen; its identifier is the small line under it.
    GameObject& titleBand = ui::CreateUiObject(screen, "TitleBand");
    TopBand(titleBand, space::L, 80, space::L);
    auto& title = Label(titleBand, "Title", "", type::HEADING, color::TEXT, true);
    title.SetBold(true);
    GameObject& idBand = ui::CreateUiObject(screen, "IdentifierBand");
    // Each top is the sum of the bands and gaps above it. The heights 80, 50 and 60 are written
    // out again in the sums that follow, so a change to one must be carried through to rowsTop.
    TopBand(idBand, space::L + 80 + space::XS, 50, space::L);
    auto& identifier = Label(idBand, "Identifier", "", type::CAPTION, color::TEXT_SECONDARY, true);
    GameObject& summonBand = ui::CreateUiObject(screen, "SummonBand");
    TopBand(summonBand, space::L + 80 + space::XS + 50 + space::XS, 60, space::L);
    auto& summon = Label(summonBand, "Summon", "/summon ", type::BODY, color::TEXT_SECONDARY, true);

    GameObject& rows = ui::CreateUiObject(screen, "Rows");
    const float rowsTop = space::L + 80 + space::XS + 50 + space::XS + 60 + space::L;
    // Room for four rows (4 * 164 = 656) and the three gaps between them. The 4 equals
    // EntityDocument::STAT_COUNT; one more stat would need five rows and four gaps here.
    const float rowsHeight = 4 * STAT_ROW_HEIGHT + 3 * space::S;
    TopBand(rows, rowsTop, rowsHeight, space::L);
    auto& column = rows.AddComponent<ui::VerticalLayoutGroup>();
    column.Spacing = space::S;
    column.ControlChildWidth = true;
    // The column sets the row heights but does not stretch them, so each row keeps the
    // PreferredHeight given in BuildRow.
    column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    // The settings above are plain assignments, so SetDirty follows them to have the layout
    // computed with the new values.
    column.SetDirty();

    // From here on a running position replaces the written-out sums: after each band it moves by
    // that band's height plus a gap, so a new band only has to add its own step.
    float top = rowsTop + rowsHeight + space::L;
    GameObject& packBand = ui::CreateUiObject(screen, "PackNameBand");
    TopBand(packBand, top, 60, space::L);
    Label(packBand, "Label", "Pack name", type::CAPTION, color::TEXT_SECONDARY, true);
    top += 60 + space::XS;
    ui::InputField& packName = Field(screen, "PackName", "The creature's name");
    TopBand(packName.Owner(), top, ROW_HEIGHT, space::L);
    top += ROW_HEIGHT + space::L;

    ui::Button& save = Button(screen, "BtnSave", "Save and install", true);
    TopBand(save.Owner(), top, space::BUTTON_HEIGHT, space::L);
    top += space::BUTTON_HEIGHT + space::S;
    GameObject& hintBand = ui::CreateUiObject(screen, "SaveHintBand");
    TopBand(hintBand, top, 60, space::L);
    auto& hint = Label(hintBand, "SaveHint", "", type::CAPTION, color::WARNING);
    top += 60 + space::S;
    ui::Button& back = Button(screen, "BtnEditBack", "Back", false);
    TopBand(back.Owner(), top, space::BUTTON_HEIGHT, space::L);

    auto& edit = screen.AddComponent<AddonEditScreen>();
    edit.rowsParent = &rows;
    // Only the function is stored. The Rows object is still empty when this screen is returned.
    edit.rowTemplate = BuildRow;
    edit.backButton = &back;
    edit.saveButton = &save;
    edit.titleText = &title;
    edit.identifierText = &identifier;
    edit.summonText = &summon;
    edit.saveHintText = &hint;
    edit.packNameInputField = &packName;
    return edit;
}

// Starts inactive; the controller's OpenOptPopup shows it. The background is created before the
// sheet so that the sheet lies on top, and a tap beside the sheet reaches the background's button.
OptPopup& BuildPopup(GameObject& content) {
    GameObject& popup = ui::CreateStretched(content, "OptPopup");
    popup.SetActive(false);
    GameObject& background = ui::CreateStretched(popup, "Background");
    auto& scrim = Fill(background, color::SCRIM, true);
    auto& backgroundBtn = background.AddComponent<ui::Button>();
    backgroundBtn.SetTargetGraphic(&scrim);

    GameObject& sheet = ui::CreateUiObject(popup, "Sheet");
    // Three buttons and four gaps of M: top padding, two spaces between buttons, bottom padding.
    // With the padding and spacing taken off, the forced expansion leaves each button exactly
    // BUTTON_HEIGHT. A fourth button would need 4 and 5 here.
    const float sheetHeight = 3 * space::BUTTON_HEIGHT + 4 * space::M;
    scene::PlaceAt(sheet, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, sheetHeight});
    Fill(sheet, color::SURFACE, true).SetSprite(theme::RoundedSprite(theme::radius::L));  // taps on the sheet do not close it
    auto& column = sheet.AddComponent<ui::VerticalLayoutGroup>();
    column.Spacing = space::M;
    column.Pad = {space::M, space::M, space::M, space::M};
    column.ControlChildWidth = true;
    column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = true;
    column.SetDirty();
    auto& popupComponent = popup.AddComponent<OptPopup>();
    popupComponent.editBtn = &Button(sheet, "BtnEdit", "Edit", true);
    popupComponent.installBtn = &Button(sheet, "BtnInstall", "Install", false);
    popupComponent.resetBtn = &Button(sheet, "BtnReset", "Reset", false);
    popupComponent.backgroundBtn = &backgroundBtn;
    return popupComponent;
}

}  // namespace

// The edit screen and the pop-up go under content, not under the addons screen, because the
// controller deactivates that screen while editing and would hide them with it.
AddonsScreenController& BuildAddonsContent(GameObject& content, engine::SceneContext& context) {
    GameObject& screen = ui::CreateStretched(content, "AddonsScreen");
    auto& controller = screen.AddComponent<AddonsScreenController>();

    GameObject& tabs = ui::CreateUiObject(screen, "Tabs");
    TopBand(tabs, space::M, space::PILL_HEIGHT, space::L);
    auto& row = tabs.AddComponent<ui::HorizontalLayoutGroup>();
    row.Spacing = space::S;
    row.ControlChildWidth = true;
    row.ControlChildHeight = true;
    row.ForceExpandWidth = true;
    row.ForceExpandHeight = true;
    row.SetDirty();
    // The listeners hold a Ref and test it before use, so a tab does nothing once the controller
    // is gone.
    engine::Ref<AddonsScreenController> ref(&controller);
    std::vector<std::pair<std::string, engine::Ref<ui::Button>>> tabLooks;
    for (std::string_view key : {Constants::StringAll, Constants::StringNew, Constants::StringFavorites}) {
        ui::Button& tab = Tab(tabs, "Tab" + std::string(key), std::string(key));
        // The key is captured as a string_view, so the text behind the Constants must outlive the
        // tabs.
        tab.AddListener([ref, key] {
            if (ref) ref->BuildCardSpawnList(std::string(key));
        });
        tabLooks.emplace_back(std::string(key), engine::Ref<ui::Button>(&tab));
    }
    // The shown subgroup's tab is the accent pill; the screen and its tabs go together.
    controller.SubgroupShown.Subscribe([tabLooks](const std::string& subgroup) {
        for (const auto& [key, tab] : tabLooks)
            if (tab) SetTabSelected(*tab, key == subgroup);
    }).Release();

    ui::ScrollRect& scroll = ui::UiFactory::CreateScrollView(screen, "Cards", true, space::M);
    auto& scrollRect = *scroll.Owner().GetComponent<ui::RectTransform>();
    scrollRect.SetAnchors({0, 0}, {1, 1});
    scrollRect.SetOffsetMin({0, 0});
    // Leaves the tab strip free at the top: the margin above it, the pill height and the same
    // margin below.
    scrollRect.SetOffsetMax({0, -(2 * space::M + space::PILL_HEIGHT)});
    GameObject& cards = scroll.Content()->Owner();
    // Expects CreateScrollView to have put a vertical layout on the content object.
    auto* cardsColumn = cards.GetComponent<ui::VerticalLayoutGroup>();
    cardsColumn->Pad = {space::L, space::L, space::S, space::L};
    cardsColumn->ControlChildWidth = true;
    cardsColumn->ControlChildHeight = true;
    cardsColumn->ForceExpandWidth = true;
    cardsColumn->SetDirty();

    // Without cardTemplate and cardParent the controller returns before building cards, and
    // Connect skips an unset editScreen or optPopup. All of these are therefore set before the
    // controller is returned to the caller.
    controller.cardTemplate = BuildCard;
    controller.cardParent = &cards;
    controller.addonsScreen = &screen;
    controller.editScreen = &BuildEditScreen(content);
    controller.optPopup = &BuildPopup(content);

    if (context.automation) {
        context.automation->RegisterProbe("addons", [ref] { return nlohmann::json{{"addons", AddonsProbe(*ref)}}; });
    }
    return controller;
}

}  // namespace app
