/*
 * Creates the objects of the saved-skins screen and stores references to them in the controller,
 * which adds the button listeners itself when it starts. The list with its add button comes first,
 * then the option panel, then the three questions, all children of one root. Small helpers make
 * the repeated parts: a card, a scrim with a sheet, and a question with two buttons. Cards are not
 * made here; the controller receives BuildCard as a function and calls it for each saved record.
 */
#include "app/yourskins/SavedSkinsBuilder.h"

#include "app/look/PopupRewardedToInstall.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeWidgets.h"
#include "app/yourskins/EscapeKey.h"
#include "app/yourskins/SavedSkinsController.h"
#include "app/yourskins/SavedSkinsEmptyState.h"
#include "app/yourskins/SavedSkinsLook.h"
#include "app/yourskins/YourSkin.h"
#include "app/yourskins/YourSkinsProbe.h"
#include "engine/core/GameObject.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

namespace app {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
namespace color = theme::color;
namespace space = theme::space;
namespace type = theme::type;

ui::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, float size, engine::Color c) {
    return skinslook::MakeText(parent, name, text, size, c);
}

// Makes an empty card. The controller fills it through Init, places it in the grid and adds the
// main button's listener, so the name starts as an empty text and the icon has no picture yet.
YourSkin& BuildCard(GameObject& parent) {
    namespace card = theme::card;
    GameObject& o = ui::CreateUiObject(parent, "SkinCard");
    auto& bg = scene::Fill(o, color::SURFACE_RAISED, true);
    auto& main = o.AddComponent<ui::Button>();
    main.SetTargetGraphic(&bg);

    GameObject& icon = ui::CreateUiObject(o, "Icon");
    // What is left of the card's height after a margin of S above the picture and, below it, the
    // name band with its own margin of S. Picture and band meet without overlapping.
    const float iconHeight = card::SKIN_HEIGHT - space::ICON_BUTTON - 2 * space::S;
    scene::PlaceAt(icon, {0.5f, 1}, {0.5f, 1}, {0, -space::S}, {card::SKIN_WIDTH - 2 * space::S, iconHeight});
    auto& image = icon.AddComponent<ui::RawImage>();
    image.SetColor({1, 1, 1, 1});
    // The picture takes no touches itself, so a tap on it falls to the card's background, which is
    // the main button's graphic.
    image.SetRaycastTarget(false);

    GameObject& nameBand = ui::CreateUiObject(o, "NameBand");
    // The width leaves room for the options button and three gaps of S: left of the name, between
    // name and button, and right of the button.
    scene::PlaceAt(nameBand, {0, 0}, {0, 0}, {space::S, space::S},
          {card::SKIN_WIDTH - 3 * space::S - space::ICON_BUTTON, space::ICON_BUTTON});
    ui::Text& name = Caption(nameBand, "Name", "", type::BODY, color::TEXT);
    name.SetAlignment(ui::TextAnchor::MiddleLeft);
    // A long name shrinks a little, then ends with an ellipsis before the options button.
    theme::FitTextToWidth(name, type::CAPTION);

    ui::Button& opt = skinslook::MakeButton(o, "BtnOptions", "...", false, {space::ICON_BUTTON, space::ICON_BUTTON});
    scene::PlaceAt(opt.Owner(), {1, 0}, {1, 0}, {-space::S, space::S}, {space::ICON_BUTTON, space::ICON_BUTTON});

    auto& item = o.AddComponent<YourSkin>();
    item.nameText = &name;
    item.iconImage = &image;
    item.mainButton = &main;
    item.optButton = &opt;
    return item;
}

/// A full-screen scrim with the rounded sheet of every dialog in the middle; returns the sheet.
GameObject& Overlay(GameObject& parent, const std::string& name, float height, GameObject*& overlay) {
    // Handed out through the reference because callers need both objects: their component goes on
    // the overlay, their content on the sheet.
    overlay = &ui::CreateStretched(parent, name);
    scene::Fill(*overlay, color::SCRIM, true);  // takes every touch under it
    GameObject& sheet = theme::MakeCard(*overlay, "Sheet");
    scene::PlaceAt(sheet, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, height});
    // The shadow and the face are the sheet's look, not rows of a layout on it.
    for (const char* look : {"Shadow", "Face"})
        if (GameObject* o = sheet.FindChild(look)) o->AddComponent<ui::LayoutElement>().IgnoreLayout = true;
    return sheet;
}

enum class Confirm { Plain, Danger };

// Builds one question and returns its panel with both buttons set but no listeners on them.
// SavedSkinsController::OnStart connects them by the panel's position in questionPanels.
PanelsQuestionsWith2Btn& BuildDialog(GameObject& parent, const std::string& name, const std::string& question,
                                     const std::string& yes, bool withInput, const std::string& cancelLabel = "Cancel",
                                     Confirm confirm = Confirm::Plain) {
    GameObject* overlay = nullptr;
    // A question with an input field gets a sheet 160 taller than one without.
    GameObject& sheet = Overlay(parent, name, withInput ? 620 : 460, overlay);
    GameObject& titleBand = ui::CreateUiObject(sheet, "QuestionBand");
    scene::PlaceAt(titleBand, {0.5f, 1}, {0.5f, 1}, {0, -space::L}, {820, 100});
    Caption(titleBand, "Question", question, type::HEADING, color::TEXT);
    // The panel sits on the overlay, not on the sheet, so that ShowDialog, which switches the
    // panel's owner, shows and hides scrim and sheet together.
    auto& panel = overlay->AddComponent<PanelsQuestionsWith2Btn>();
    if (withInput) {
        ui::InputField& field = skinslook::MakeField(sheet, "InputFieldAnswer", "Skin name", {780, 110});
        field.Owner().GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 30});
        skinslook::MakeNameReason(field.Owner());
        // Stored as a plain Component; RenameField casts it back to InputField. In a question
        // without a field it stays null.
        panel.inputFieldAnswer = engine::Ref<engine::Component>(&field);
    }
    ui::Button& cancel = skinslook::MakeButton(sheet, "BtnCancel", cancelLabel, false, {380, space::BUTTON_HEIGHT});
    // The two buttons stand around the sheet's middle: 380 wide with centres at -210 and 210, they
    // cover -400 to -20 and 20 to 400. That leaves 40 between them and 50 to each edge of the 900
    // wide sheet.
    scene::PlaceAt(cancel.Owner(), {0.5f, 0}, {0.5f, 0}, {-210, space::L}, {380, space::BUTTON_HEIGHT});
    ui::Button& assign = confirm == Confirm::Danger ? theme::MakeDangerButton(sheet, "BtnYes", yes, {380, space::BUTTON_HEIGHT})
                                                    : skinslook::MakeButton(sheet, "BtnYes", yes, true, {380, space::BUTTON_HEIGHT});
    scene::PlaceAt(assign.Owner(), {0.5f, 0}, {0.5f, 0}, {210, space::L}, {380, space::BUTTON_HEIGHT});
    panel.cancelBtnAnswer = &cancel;
    panel.assignBtnAnswer = &assign;
    return panel;
}

// The save question answers Save, Discard (its cancel button) or Stay; Escape is Stay.
void AddStayAnswer(PanelsQuestionsWith2Btn& question, SavedSkinsController& controller) {
    // BuildDialog made the cancel button a child of the sheet, so its parent is where the third
    // button belongs.
    GameObject& sheet = *question.cancelBtnAnswer->Owner().Parent();
    constexpr float WIDTH = 260;
    ui::Button& stay = skinslook::MakeButton(sheet, "BtnStay", "Stay", false, {WIDTH, space::BUTTON_HEIGHT});
    // Three buttons of 380 would need 1140 and the sheet is 900 wide, so the two existing ones are
    // narrowed to 260 and moved. Centres lie 260 + M apart, which leaves a gap of M between
    // neighbours.
    scene::PlaceAt(question.cancelBtnAnswer->Owner(), {0.5f, 0}, {0.5f, 0}, {-(WIDTH + space::M), space::L}, {WIDTH, space::BUTTON_HEIGHT});
    scene::PlaceAt(stay.Owner(), {0.5f, 0}, {0.5f, 0}, {0, space::L}, {WIDTH, space::BUTTON_HEIGHT});
    scene::PlaceAt(question.assignBtnAnswer->Owner(), {0.5f, 0}, {0.5f, 0}, {WIDTH + space::M, space::L}, {WIDTH, space::BUTTON_HEIGHT});
    controller.saveDialogStayBtn = &stay;
    controller.saveDialogEscape = &question.Owner().AddComponent<EscapeKey>();
}

}  // namespace

SavedSkinsController& BuildSavedSkinsContent(GameObject& parent, engine::SceneContext* context) {
    GameObject& root = ui::CreateStretched(parent, "SavedSkins");
    // The controller's OnStart adds listeners once, to the parts set by then, so every button has
    // to be assigned before it runs.
    auto& controller = root.AddComponent<SavedSkinsController>();

    GameObject& list = ui::CreateStretched(root, "List");
    ui::ScrollRect& scroll = ui::UiFactory::CreateScrollView(list, "Cards", true, 0);
    auto& scrollRect = *scroll.Owner().GetComponent<ui::RectTransform>();
    scrollRect.SetAnchors({0, 0}, {1, 1});
    // The strip kept free at the bottom holds the add button with M below and M above it.
    scrollRect.SetOffsetMin({0, space::BUTTON_HEIGHT + 2 * space::M});
    scrollRect.SetOffsetMax({0, 0});
    GameObject& grid = ui::CreateUiObject(scroll.Content()->Owner(), "Grid");
    // PlaceCard writes the grid's preferred size into this element as cards arrive; without it the
    // size would not be set at all.
    grid.AddComponent<ui::LayoutElement>();

    ui::Button& add = skinslook::MakeButton(list, "BtnAddNew", "New skin", true);
    scene::PlaceAt(add.Owner(), {0.5f, 0}, {0.5f, 0}, {0, space::M}, {560, space::BUTTON_HEIGHT});

    // In place of the empty grid: what the buttons under it do.
    GameObject& empty = ui::CreateStretched(list, "EmptyState");
    empty.GetComponent<ui::RectTransform>()->Stretch({space::XL, space::BUTTON_HEIGHT + 2 * space::M + space::XL}, {-space::XL, -space::XL});
    ui::Text& emptyText = Caption(empty, "Text", SavedSkinsEmptyState::TEXT, type::BODY, color::TEXT_SECONDARY);
    emptyText.SetWrap(true);
    emptyText.SetLineSpacing(1.25f);
    empty.SetActive(false);
    // This component is on the root, not on the message it refers to, so hiding the message does
    // not switch it off as well.
    auto& emptyState = root.AddComponent<SavedSkinsEmptyState>();
    emptyState.controller = &controller;
    emptyState.message = &empty;

    GameObject* optOverlay = nullptr;
    // Five buttons, the four gaps between them and the padding at top and bottom: 4 + 2 = 6 times
    // M. A sixth option would need 6 heights and 7 gaps.
    GameObject& sheet = Overlay(root, "OptPanel", 5 * space::BUTTON_HEIGHT + 6 * space::M, optOverlay);
    // The scrim itself becomes the close button, so a tap on the dimmed area hides the panel.
    auto& closer = optOverlay->AddComponent<ui::Button>();
    closer.SetTargetGraphic(optOverlay->GetComponent<ui::Image>());
    auto& column = sheet.AddComponent<ui::VerticalLayoutGroup>();
    column.Spacing = space::M;
    column.Pad = {space::M, space::M, space::M, space::M};
    column.ControlChildWidth = true;
    column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = true;
    column.SetDirty();
    controller.optEditBtn = &skinslook::MakeButton(sheet, "BtnEdit", "Edit", true);
    controller.optInstallBtn = &skinslook::MakeButton(sheet, "BtnInstall", "Install", false);
    controller.optExportBtn = &skinslook::MakeButton(sheet, "BtnExport", "Export to pictures", false);
    controller.optRenameBtn = &skinslook::MakeButton(sheet, "BtnRename", "Rename", false);
    controller.optDeleteBtn = &skinslook::MakeButton(sheet, "BtnDelete", "Delete", false);
    controller.optCloseBtn = &closer;
    controller.optionPanel = optOverlay;

    // The position in questionPanels is the dialog's identity: the controller passes the same
    // number to ShowDialog, OnDialogYes and OnDialogCancel.
    controller.questionPanels[SavedSkinsController::DIALOG_RENAME] =
        &BuildDialog(root, "RenameDialog", "Rename the skin", "Rename", true);
    controller.questionPanels[SavedSkinsController::DIALOG_DELETE] =
        &BuildDialog(root, "DeleteDialog", "Delete this skin?", "Delete", false, "Cancel", Confirm::Danger);
    PanelsQuestionsWith2Btn& save = BuildDialog(root, "SaveDialog", "Save the skin before leaving?", "Save", false, "Discard");
    controller.questionPanels[SavedSkinsController::DIALOG_SAVE_BEFORE_LEAVING] = &save;
    AddStayAnswer(save, controller);


    controller.itemTemplate = BuildCard;
    controller.listParent = &grid;
    controller.listScroll = &scroll;
    controller.savedList = &list;
    controller.addButton = &add;
    // The editor's name field is the skin maker's: the halves' join puts its reason under it.
    auto& rename = *controller.questionPanels[SavedSkinsController::DIALOG_RENAME];
    // Found by its name, so renaming that child would leave renameNotValidMessage null, and the
    // reason for a refused name would no longer appear in the rename question.
    if (auto* field = rename.inputFieldAnswer.Get()) controller.renameNotValidMessage = field->Owner().FindChild("NameNotValid");

    if (context && context->automation) {
        // The probe can be asked after the screen is gone; the Ref then tests false and the answer
        // is null instead of a read through a dangling pointer.
        engine::Ref<SavedSkinsController> ref(&controller);
        context->automation->RegisterProbe("yourskins", [ref] {
            if (!ref) return nlohmann::json{{"yourskins", nullptr}};
            nlohmann::json out = YourSkinsProbe(*ref);
            const auto* empty = ref->Owner().GetComponent<SavedSkinsEmptyState>();
            // No value stands both for a missing component and for one that has no answer; either
            // is reported as null.
            const auto shown = empty ? empty->Shown() : std::nullopt;
            out["emptyState"] = shown ? nlohmann::json(*shown) : nlohmann::json(nullptr);
            return nlohmann::json{{"yourskins", out}};
        });
    }
    return controller;
}

}  // namespace app
