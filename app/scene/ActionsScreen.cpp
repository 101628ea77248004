/*
 * Builds the widgets through which a user acts on an item: the button bars of the detail pages,
 * the randomizer page and its entry button, the download question and the saved-skin message. No
 * click handlers are attached here; each builder stores references to its widgets in the structs
 * that BuildActions returns, or in the controller for the saved message. The detail buttons must
 * be built before the randomizer, because both fill the same button list. Dialogs and state views
 * start hidden and wait for other code to show them. A separate function lets an automation driver
 * read the action state and open an item.
 */
#include "app/scene/ActionsScreen.h"

#include "app/browse/ActionsProbe.h"
#include "app/browse/ButtonBlocker.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SeedLine.h"
#include "app/cards/ModAllData.h"
#include "app/look/LoadingAnimation.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/core/GameObject.h"
#include "engine/host/AutomationDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

#include <stdexcept>

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
namespace color = theme::color;
namespace space = theme::space;

// One row of buttons with a margin of M above and below it.
constexpr float BAR_HEIGHT = space::BUTTON_HEIGHT + 2 * space::M;
// Two rows of buttons with three margins of M: above, between and below. The model area and the
// button band both use this height, so changing it moves them together.
constexpr float RANDOMIZER_BUTTONS_HEIGHT = 2 * space::BUTTON_HEIGHT + 3 * space::M;

/// `b` placed in its parent's bottom band, its centre `x` units off the middle.
ui::Button& Place(ui::Button& b, float x, float y = 0, bool block = true) {
    // The anchors are set to the parent's middle, so x and y are offsets from the centre and the
    // button keeps its own size. Pass block as false to leave out the ButtonBlocker.
    auto& r = RectOf(b.Owner());
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetAnchoredPosition({x, y});
    if (block) b.Owner().AddComponent<ButtonBlocker>();
    return b;
}

/// The detail page's "ActionBar", made at the bottom of the content when the page has none.
GameObject& ActionBar(GameObject& content) {
    // A bar the page already has is returned with its own size and position, so callers must not
    // assume BAR_HEIGHT for it.
    if (GameObject* bar = content.FindChild("ActionBar")) return *bar;
    GameObject& bar = ui::CreateUiObject(content, "ActionBar");
    auto& r = RectOf(bar);
    r.SetAnchors({0, 0}, {1, 0});
    // With the pivot on the bottom edge, the anchored y is the gap below the bar and the height
    // grows upwards.
    r.SetPivot({0.5f, 0});
    r.SetSizeDelta({0, BAR_HEIGHT});
    r.SetAnchoredPosition({0, space::L});
    return bar;
}

// Does nothing on a page without a placeholder.
void HidePlaceholder(GameObject& content) {
    if (GameObject* placeholder = content.FindChild("Placeholder")) placeholder->SetActive(false);
}

/// A dimmed full-screen scrim with a rounded sheet holding a question and Yes / No.
GameObject& BuildDownloadQuestion(GameObject& canvas, DownloadQuestionRefs& refs) {
    GameObject& dialog = ui::CreateStretched(canvas, "DownloadQuestion");
    dialog.AddComponent<ui::Image>().SetColor(color::SCRIM);  // takes the taps meant for what is behind
    GameObject& sheet = theme::MakeCard(dialog, "Sheet");
    constexpr float HEIGHT = 440;
    RectOf(sheet).SetSizeDelta({900, HEIGHT});
    ui::Text& text = theme::MakeLabel(sheet, "Question", "Download this item? It is saved on this device.", theme::type::HEADING);
    text.SetWrap(true);
    // The lower 180 units of the sheet (440 - 260) are kept free of text for the two buttons. A
    // change to HEIGHT leaves that text inset 260 below the top, so check the button space again.
    text.Rect().Stretch({space::XL, HEIGHT - 260}, {-space::XL, -space::XL});
    // Place() centres a button vertically, whereas these two must stand XL above the sheet's lower
    // edge.
    auto bottom = [](ui::Button& b, float x) -> ui::Button& {
        auto& r = RectOf(b.Owner());
        r.SetAnchors({0.5f, 0}, {0.5f, 0});
        r.SetPivot({0.5f, 0});
        r.SetAnchoredPosition({x, space::XL});
        return b;
    };
    // Each button is 360 wide and sits 200 off the middle, so No covers -380 to -20 and Yes 20 to
    // 380, which leaves a gap of 40 inside the 900 wide sheet.
    ui::Button& no = bottom(theme::MakeSecondaryButton(sheet, "BtnNo", "No", {360, space::BUTTON_HEIGHT}), -200);
    ui::Button& yes = bottom(theme::MakePrimaryButton(sheet, "BtnYes", "Yes", {360, space::BUTTON_HEIGHT}), 200);
    refs.messageAreYouSureDownload = engine::Ref<GameObject>(&dialog);
    refs.messageAreYouSureDownloadYes = engine::Ref<ui::Button>(&yes);
    refs.messageAreYouSureDownloadNo = engine::Ref<ui::Button>(&no);
    // Hidden only after the references are stored; whoever asks the question activates the whole
    // dialog, so scrim and sheet appear together.
    dialog.SetActive(false);
    return dialog;
}

/// A card near the bottom that tells the user the skin was saved; hidden until shown.
GameObject& BuildSkinSavedMessage(GameObject& canvas) {
    GameObject& message = theme::MakeCard(canvas, "SkinSavedMessage");
    auto& r = RectOf(message);
    r.SetAnchors({0.5f, 0}, {0.5f, 0});
    r.SetPivot({0.5f, 0});
    r.SetSizeDelta({860, 150});
    r.SetAnchoredPosition({0, 260});
    ui::Text& text = theme::MakeLabel(message, "Text", "Skin saved to your pictures", theme::type::BODY);
    // The label is excluded from hit testing, so it does not take taps itself.
    text.SetRaycastTarget(false);
    message.SetActive(false);
    return message;
}

/// A seed's page: the seed itself, large, right above its Copy button.
SeedLine& BuildSeedLine(GameObject& content, GameObject& bar) {
    constexpr float HEIGHT = 150;
    GameObject& row = ui::CreateUiObject(content, "SeedValue");
    auto& r = RectOf(row);
    r.SetAnchors({0, 0}, {1, 0});
    r.SetPivot({0.5f, 0});
    // The width is relative to the stretched anchors, giving a margin of L on both sides. The
    // height is S less than 150, which leaves a little air above the row.
    r.SetSizeDelta({-2 * space::L, HEIGHT - space::S});
    // The row starts where the bar ends: the bar's height plus its offset from the bottom. Both
    // are read from the bar instead of the constants because ActionBar() may have returned an
    // existing bar with another layout.
    r.SetAnchoredPosition({0, RectOf(bar).SizeDelta().y + RectOf(bar).AnchoredPosition().y});
    auto& box = row.AddComponent<ui::Image>();
    box.SetSprite(theme::RoundedSprite(theme::radius::M));
    box.SetColor(color::SURFACE_RAISED);
    auto& tap = row.AddComponent<ui::Button>();
    tap.SetTargetGraphic(&box);
    ui::Text& caption = theme::MakeLabel(row, "Caption", "Seed", theme::type::CAPTION);
    caption.SetColor(color::TEXT_SECONDARY);
    caption.SetAlignment(ui::TextAnchor::MiddleLeft);
    caption.Rect().Stretch({space::L, 0}, {-space::L, 0});
    ui::Text& value = theme::MakeLabel(row, "Text", "", theme::type::HEADING + 12);
    value.SetBold(true);
    value.SetAlignment(ui::TextAnchor::MiddleCenter);
    // The insets are equal on both sides, so the seed stays centred in the row while leaving room
    // for the caption at the left.
    value.Rect().Stretch({space::XL + 80, 0}, {-space::XL - 80, 0});
    theme::FitTextToWidth(value, theme::type::BODY);
    row.SetActive(false);
    // The component sits on the content and not on the row, so hiding the row does not deactivate
    // the component that refers to it.
    auto& line = content.AddComponent<SeedLine>();
    line.row = engine::Ref<GameObject>(&row);
    line.text = engine::Ref<ui::Text>(&value);
    line.button = engine::Ref<ui::Button>(&tap);
    return line;
}

// Fills the bars of the item page and the skin page. The item page has one wide button and the
// seed row; the skin page has three buttons side by side.
void BuildDetailButtons(const PanelFrames& frames, DetailPagesRefs& refs) {
    GameObject& modBar = ActionBar(PanelContent(frames, panels::DETAIL));
    ui::Button& main = Place(theme::MakePrimaryButton(modBar, "BtnAction", "Download", {720, space::BUTTON_HEIGHT}), 0);
    refs.seedLine = engine::Ref<SeedLine>(&BuildSeedLine(PanelContent(frames, panels::DETAIL), modBar));

    GameObject& skinBar = ActionBar(PanelContent(frames, panels::SKIN_DETAIL));
    // The three buttons cover -504 to -64, -40 to 220 and 244 to 504: gaps of 24, and the group as
    // a whole is centred. Changing one width means recomputing all three offsets.
    ui::Button& skinMain = Place(theme::MakePrimaryButton(skinBar, "BtnAction", "Download", {440, space::BUTTON_HEIGHT}), -284);
    ui::Button& exportSkin = Place(theme::MakeSecondaryButton(skinBar, "BtnExport", "Export", {260, space::BUTTON_HEIGHT}), 90);
    ui::Button& edit = Place(theme::MakeSecondaryButton(skinBar, "BtnEdit", "Edit", {260, space::BUTTON_HEIGHT}), 374);

    // Sizes the list to one slot per download button and clears earlier entries. BuildRandomizer
    // later writes its Install button into a slot by index, so this has to run first.
    refs.btnsDownload.assign(downloadbtns::COUNT, {});
    refs.btnsDownload[downloadbtns::ITEM] = engine::Ref<ui::Button>(&main);
    refs.btnsDownload[downloadbtns::SKIN] = engine::Ref<ui::Button>(&skinMain);
    refs.btnsDownload[downloadbtns::SKIN_EXPORT] = engine::Ref<ui::Button>(&exportSkin);
    refs.btnStartSkinMaker = engine::Ref<ui::Button>(&edit);
}

// Fills the randomizer page: a model area on top, whose views for the model, picture, loading and
// empty states overlap and start hidden, and two rows of buttons below. Its Install button goes
// into the detail pages' list, which must already have its size.
void BuildRandomizer(GameObject& content, RandomizerScreenRefs& refs, DetailPagesRefs& detail) {
    HidePlaceholder(content);
    GameObject& area = ui::CreateUiObject(content, "ModelArea");
    // The bottom inset is the button band plus L, so the model never reaches under the buttons.
    RectOf(area).Stretch({space::L, RANDOMIZER_BUTTONS_HEIGHT + space::L}, {-space::L, -space::L});
    GameObject& holder = ui::CreateStretched(area, "ModelHolder");
    SkinMaker::SkinModelPreviewOptions options;
    options.followPicker = false;
    SkinMaker::SkinModelPreviewParts parts = SkinMaker::BuildSkinModelPreview(holder, options);
    if (parts.picker) parts.picker->Owner().SetActive(false);  // the pick decides the model
    refs.skinAnimationMain = parts.view;
    engine::Ref<SkinMaker::ModelPreview> preview = parts.preview;
    // The callback holds the preview by reference handle and looks it up at each call, so a call
    // after the preview is gone does nothing.
    refs.setRandomizerSkin = [preview](engine::Ref<engine::Texture> skin) {
        if (SkinMaker::ModelPreview* p = preview.Get()) p->ShowModel(0, skin);
    };
    // The view may be absent, hence the check.
    if (parts.view) parts.view->SetActive(false);

    GameObject& picture = ui::CreateStretched(area, "ImageRandomizer");
    picture.AddComponent<ui::Image>().SetColor(color::CLEAR);
    picture.SetActive(false);
    refs.imageRandomizer = engine::Ref<GameObject>(&picture);

    GameObject& loading = ui::CreateUiObject(area, "ImageLoading");
    RectOf(loading).SetSizeDelta({theme::card::SPINNER * 2, theme::card::SPINNER * 2});
    auto& spin = loading.AddComponent<ui::Image>();
    spin.SetSprite(theme::RoundedSprite(theme::radius::L));
    spin.SetColor(color::ACCENT_SOFT);
    GameObject& dot = ui::CreateUiObject(loading, "Dot");
    RectOf(dot).SetSizeDelta({space::M, space::M});
    // The square reaches SPINNER up from its centre and the dot's centre lies M below that edge.
    // As the dot is M high, M / 2 stays free above it.
    RectOf(dot).SetAnchoredPosition({0, theme::card::SPINNER - space::M});
    dot.AddComponent<ui::Image>().SetColor(color::ACCENT);
    loading.AddComponent<LoadingAnimation>().animationTarget = engine::Ref<GameObject>(&loading);
    loading.SetActive(false);
    refs.imageLoading = engine::Ref<GameObject>(&loading);

    GameObject& empty = ui::CreateStretched(area, "EmptyState");
    ui::Text& emptyText = theme::MakeLabel(empty, "Text", "No skins to pick from yet.", theme::type::BODY);
    emptyText.SetColor(color::TEXT_SECONDARY);
    emptyText.SetWrap(true);
    empty.SetActive(false);
    refs.randomizerEmpty = engine::Ref<GameObject>(&empty);

    GameObject& buttons = ui::CreateUiObject(content, "Buttons");
    auto& br = RectOf(buttons);
    br.SetAnchors({0, 0}, {1, 0});
    br.SetPivot({0.5f, 0});
    br.SetSizeDelta({0, RANDOMIZER_BUTTONS_HEIGHT});
    // Distance of each row's centre from the middle of the band. The centres are BUTTON_HEIGHT + M
    // apart, so exactly M remains between the rows.
    constexpr float ROW = (space::BUTTON_HEIGHT + space::M) / 2;
    ui::Button& again = Place(theme::MakePrimaryButton(buttons, "BtnReStart", "Another skin", {500, space::BUTTON_HEIGHT}), -262, ROW,
                              false);  // quick restarts are fine: only the latest pick shows
    ui::Button& install = Place(theme::MakeSecondaryButton(buttons, "BtnInstall", "Install", {500, space::BUTTON_HEIGHT}), 262, ROW);
    ui::Button& edit = Place(theme::MakeSecondaryButton(buttons, "BtnEdit", "Edit", {500, space::BUTTON_HEIGHT}), -262, -ROW);
    ui::Button& back = Place(theme::MakeSecondaryButton(buttons, "BtnBack", "Back", {500, space::BUTTON_HEIGHT}), 262, -ROW);
    refs.btnReStartRandomizer = engine::Ref<ui::Button>(&again);
    // Indexes the list without growing it; the slot exists only because BuildDetailButtons ran
    // before.
    detail.btnsDownload[downloadbtns::RANDOMIZER_INSTALL] = engine::Ref<ui::Button>(&install);
    refs.btnGoToEditFromRandomizer = engine::Ref<ui::Button>(&edit);
    refs.btnBackRandomizer = engine::Ref<ui::Button>(&back);
}

void BuildRandomizerEntry(GameObject& content, RandomizerScreenRefs& refs) {
    ui::Button& start = theme::MakeSecondaryButton(content, "BtnRandomizer", "Random skin", {560, space::BUTTON_HEIGHT});
    auto& r = RectOf(start.Owner());
    r.SetAnchors({0.5f, 0}, {0.5f, 0});
    r.SetPivot({0.5f, 0});
    r.SetAnchoredPosition({0, space::XL});
    // Added by hand because Place() would also move the anchors to the middle of the page.
    start.Owner().AddComponent<ButtonBlocker>();
    refs.btnStartRandomizer = engine::Ref<ui::Button>(&start);
}

}  // namespace

// Runs the builders in the order their shared lists need and returns the collected references. The
// canvas must already hold the busy indicator, whose position decides where the two overlays go.
ActionScreens BuildActions(GameObject& canvas, const PanelFrames& frames, SceneController& controller, LoadingScreenSource& busy) {
    ActionScreens out;
    BuildDetailButtons(frames, out.DetailPages);
    BuildRandomizer(PanelContent(frames, panels::RANDOMIZER), out.RandomizerScreen, out.DetailPages);
    BuildRandomizerEntry(PanelContent(frames, panels::SKIN_MAKER), out.RandomizerScreen);

    // Over the panels, under the busy indicator and the start-up screen.
    const int over = busy.Owner().SiblingIndex();
    GameObject& saved = BuildSkinSavedMessage(canvas);
    saved.SetSiblingIndex(over);
    // Goes in at the same index as the saved message, after it, so the question ends up beneath
    // that message and both stay beneath the busy indicator.
    BuildDownloadQuestion(canvas, out.DownloadQuestion).SetSiblingIndex(over);
    controller.messageSkinSavedInGallery = engine::Ref<GameObject>(&saved);
    return out;
}

// The handlers run long after this call returns, so they capture handles by value and not the
// reference parameters.
void RegisterActionsAutomation(engine::AutomationDriver& driver, PanelsAndBtns& nav, SceneController& controller) {
    engine::Ref<PanelsAndBtns> navRef(&nav);
    engine::Ref<SceneController> controllerRef(&controller);
    driver.RegisterProbe("actions", [navRef] {
        nlohmann::json out = ActionsProbe(*navRef);
        // The seed shown on a seed's page, null elsewhere.
        const SeedLine* seed = navRef->detailPages.seedLine.Get();
        const auto shown = seed ? seed->Shown() : std::nullopt;
        out["seedShown"] = shown ? nlohmann::json(*shown) : nlohmann::json(nullptr);
        return nlohmann::json{{"actions", out}};
    });
    // Opens the detail page of an item of the current group through its card's tap: the
    // card's own button when the list has built it, else the same opening for the item.
    driver.RegisterCommand("openitem", [navRef, controllerRef](const nlohmann::json& c) {
        // A command without "source", or with one that is not a string, throws here before
        // anything is opened.
        const std::string key = c.at("source").get<std::string>();
        for (ModContentData* item : navRef->GetCurrentContentList()) {
            const std::string source = item->UrlPathSource.Copy(), icon = item->UrlPathIcon.Copy();
            // A wallpaper also matches by its icon path; other items match by source path only.
            // The first match in list order wins.
            if (source != key && !(item->IsWallpapers && icon == key)) continue;
            ui::Button* cardButton = nullptr;
            for (const auto& object : navRef->CurrentListModData)
                if (GameObject* o = object.Get())
                    if (auto* card = o->GetComponent<ModAllData>(); card && card->ThisModContentData == item) {
                        // This can still be null when the card has no button set; the item is then
                        // opened through the controller, as if it had no card.
                        cardButton = card->thisModBtn.Get();
                        break;
                    }
            if (cardButton) cardButton->Invoke();
            else controllerRef->OnContentInstanceButtonClicked(*item, navRef->IsGroupSkins());
            // The panel is read after the opening, so it reports where the tap led. "card" tells
            // which of the two ways was used.
            return nlohmann::json{{"panel", navRef->ShownPanel()}, {"name", item->Name.value_or("")}, {"card", cardButton != nullptr}};
        }
        // Reached only when no item of the current group matched; an item of another group is not
        // found until that group is selected.
        throw std::runtime_error("no item '" + key + "' in the list of group " + std::to_string(navRef->IDCurrentGroup));
    });
}

}  // namespace app::scene
