/*
 * Assembles the nicknames page in code and reports its state to automation. BuildNicknamesContent
 * creates two hidden screens, has BuildGenerator and BuildSearch fill them, then links both screen
 * components and the root to each other. The builders create and style widgets, place them in
 * bands given as fractions of the screen height, and hand pointers to them to the component that
 * drives the screen. When an automation driver is present, a probe turns the live state into JSON
 * through GeneratorProbe and SearchProbe, which read the fields the builders have set.
 */
#include "app/names/NamesScreens.h"

#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/names/CollapsablePage.h"
#include "app/names/LookupModels.h"
#include "app/names/NameGeneratorScreen.h"
#include "app/names/NameHistory.h"
#include "app/names/NameRootScreen.h"
#include "app/names/NameSearchScreen.h"
#include "app/names/TextCopyLine.h"
#include "app/names/TextureDigest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
namespace theme = app::theme;

// The number of history lines BuildGenerator creates up front. GeneratorProbe lists hidden ones
// too, with "shown" set to false.
constexpr int HISTORY_CAPACITY = 5;
// The columns control the heights of their children, so this is handed over as a preferred height
// and not just as a size.
constexpr float LINE_HEIGHT = 110;

/// A rect between two heights of the parent (fractions from the bottom), inset at the sides.
ui::RectTransform& Band(GameObject& o, float bottom, float top, float side = theme::space::L) {
    // The anchors carry the whole height, as both vertical offsets are zero, so the band scales
    // with its parent. In a parent 2000 units high, 0.46 to 0.70 runs from 920 to 1400, a height
    // of 480.
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0, bottom}, {1, top});
    rect.SetOffsetMin({side, 0});
    rect.SetOffsetMax({-side, 0});
    return rect;
}

// Puts an object of fixed size at a point of its parent. Both anchors are the same point, so the
// size delta is the full size and does not grow with the parent. Positions count from that anchor,
// so with an anchor at the top a negative y goes down.
void Place(GameObject& o, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(pos);
    rect.SetSizeDelta(size);
}

ui::Button& ThemedButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 size,
                         bool primary = true) {
    return primary ? theme::MakePrimaryButton(parent, name, label, size) : theme::MakeSecondaryButton(parent, name, label, size);
}

/// A rounded surface behind a panel of the page.
void Surface(GameObject& o, engine::Color color = theme::color::SURFACE) {
    // An Image the object already has is restyled, so the call works on a bare object and on one
    // that came with its own background.
    auto* image = o.GetComponent<ui::Image>();
    if (!image) image = &o.AddComponent<ui::Image>();
    image->SetSprite(theme::RoundedSprite(theme::radius::L));
    image->SetColor(color);
}

// Builds one tappable line for the history, the results and the former names. TextCopyLine is
// added last because its OnCreated looks for the Button to attach Copy to, and does not look again
// later.
TextCopyLine& MakeCopyLine(GameObject& parent, const std::string& name) {
    GameObject& o = ui::CreateUiObject(parent, name);
    o.GetComponent<ui::RectTransform>()->SetSizeDelta({900, LINE_HEIGHT});
    o.AddComponent<ui::LayoutElement>().PreferredHeight = LINE_HEIGHT;
    auto& text = o.AddComponent<ui::Text>();
    text.SetFontSize(theme::type::BODY);
    text.SetColor(theme::color::TEXT);
    text.SetAlignment(ui::TextAnchor::MiddleCenter);
    o.AddComponent<ui::Button>();  // the text is the raycast target
    return o.AddComponent<TextCopyLine>();
}

ui::ScrollRect& List(GameObject& parent, const std::string& name) {
    ui::ScrollRect& list = ui::UiFactory::CreateScrollView(parent, name, true, theme::space::XS);
    // With child sizes under its control, the column gives each line the full width and its
    // preferred height. The settings are assigned directly as fields, so SetDirty has to ask for
    // the new layout.
    auto* column = list.Content()->Owner().GetComponent<ui::VerticalLayoutGroup>();
    column->ControlChildWidth = column->ControlChildHeight = true;
    column->ForceExpandWidth = true;
    column->SetDirty();
    return list;
}

/// The history's headline: a raised bar with the title and a chevron that points down
/// while the history is open (the toggle's box is only its tap area).
void StyleFold(ui::Toggle& fold) {
    GameObject& o = fold.Owner();
    Surface(o, theme::color::SURFACE_RAISED);
    // Press feedback goes to the bar, since the box is made invisible below.
    fold.SetTargetGraphic(o.GetComponent<ui::Image>());
    if (auto* label = o.FindChild("Label")) {
        auto* text = label->GetComponent<ui::Text>();
        text->SetColor(theme::color::TEXT);
        text->SetBold(true);
        text->SetFontSize(theme::type::BODY);
        text->Rect().Stretch({theme::space::L, 0}, {-theme::space::XL, 0});
    }
    GameObject* box = o.FindChild("Box");
    if (!box) return;
    auto& boxRect = *box->GetComponent<ui::RectTransform>();
    // The box is pinned to the middle of the bar's right edge. Its centre pivot lets the chevron
    // turn in place, where a corner pivot would swing it away from its spot.
    boxRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    boxRect.SetPivot({0.5f, 0.5f});
    boxRect.SetSizeDelta({64, 64});
    boxRect.SetAnchoredPosition({-theme::space::L, 0});
    // The box is made clear and not inactive, because the chevron is its child and would vanish
    // with it.
    box->GetComponent<ui::Image>()->SetColor(theme::color::CLEAR);
    if (auto* mark = box->FindChild("Checkmark")) mark->GetComponent<ui::Image>()->SetColor(theme::color::CLEAR);
    ui::Text& chevron = ui::UiFactory::CreateLabel(*box, "Chevron", "\u25BC", theme::type::CAPTION);
    chevron.SetAlignment(ui::TextAnchor::MiddleCenter);
    chevron.SetColor(theme::color::TEXT_SECONDARY);
    // The listener tests its Ref, so a change after the box is gone does nothing. On gives 0
    // degrees, where the glyph points down by itself, and off gives 90. Nothing is rotated here,
    // so the toggle has to start on for the two to agree.
    engine::Ref<ui::RectTransform> turn(box->GetComponent<ui::RectTransform>());
    fold.AddListener([turn](bool on) {
        if (turn) turn->SetRotation(on ? 0.0f : 90.0f);
    });
}

ui::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, engine::Color color) {
    ui::Text& label = ui::UiFactory::CreateLabel(parent, name, text, size);
    label.SetColor(color);
    // A label that caught taps would block the controls it lies over.
    label.SetRaycastTarget(false);
    return label;
}

/// A line that says what to do in a panel that has nothing to show yet.
GameObject& Hint(GameObject& panel, const std::string& name, const std::string& text, float top) {
    // The last argument is the strip left free at the top of the panel. The history passes 90,
    // which centres its hint in the space below the headline. The object is returned, not the
    // text, because its active state decides whether the hint shows.
    ui::Text& hint = Label(panel, name, text, theme::type::BODY, theme::color::TEXT_SECONDARY);
    hint.SetAlignment(ui::TextAnchor::MiddleCenter);
    hint.SetWrap(true);
    hint.Rect().Stretch({theme::space::XL, theme::space::L}, {-theme::space::XL, -top});
    return hint.Owner();
}

// Lays the screen out in bands: controls from 0.74 to the top, history from 0.46 to 0.70 and
// results below 0.46. The component is added once the widgets exist and then gets its pointers
// field by field, so a new control needs both a widget here and an assignment at the end.
NameGeneratorScreen& BuildGenerator(GameObject& screen, const std::string& namesFile) {
    screen.AddComponent<ui::Image>().SetColor(theme::color::BACKGROUND);
    GameObject& controls = ui::CreateUiObject(screen, "Controls");
    Band(controls, 0.74f, 1);
    ui::Dropdown& language = ui::UiFactory::CreateDropdown(controls, "Language", {}, {440, 110});
    Place(language.Owner(), {0, 1}, {220, -70}, {440, 110});
    theme::StyleDropdown(language);
    // The order of the options must match LengthRule: index 0 is AtMost, 1 is Exactly and 2 is
    // AtLeast.
    ui::Dropdown& rule = ui::UiFactory::CreateDropdown(controls, "LengthRule", {"At most", "Exactly", "At least"}, {290, 110});
    // Counted from the right edge to the dropdown's centre: 190 for the length field, a gap of S,
    // then 145 as half of the dropdown's own 290. The centre lies 335 plus S from the edge, and a
    // new width for either widget needs this sum redone.
    Place(rule.Owner(), {1, 1}, {-(190 + theme::space::S + 145), -70}, {290, 110});
    theme::StyleDropdown(rule);
    ui::InputField& length = ui::UiFactory::CreateInputField(controls, "Length", "Length", {190, 110});
    Place(length.Owner(), {1, 1}, {-95, -70}, {190, 110});
    theme::StyleInputField(length);
    // Digits and a limit of three characters keep the entry between 0 and 999, or empty.
    length.SetContentType(ui::ContentType::Digits);
    length.SetCharacterLimit(3);
    ui::Button& generate = ThemedButton(controls, "BtnGenerate", "Generate", {600, theme::space::BUTTON_HEIGHT});
    Place(generate.Owner(), {0, 1}, {300, -220}, {600, theme::space::BUTTON_HEIGHT});
    ui::Button& search = ThemedButton(controls, "BtnSearch", "Skin lookup", {380, theme::space::BUTTON_HEIGHT}, false);
    Place(search.Owner(), {1, 1}, {-190, -220}, {380, theme::space::BUTTON_HEIGHT});

    // The history folds up to its headline; the results below move up with it.
    GameObject& history = ui::CreateUiObject(screen, "History");
    Band(history, 0.46f, 0.70f);
    Surface(history);
    history.AddComponent<ui::RectMask>();
    // The headline is a child of the screen and not of History, so that panel's mask cannot clip
    // it. It covers the top 0.04 of the open panel, from 0.66 to 0.70.
    GameObject& headline = ui::CreateUiObject(screen, "HistoryHeadline");
    Band(headline, 0.66f, 0.70f);
    ui::Toggle& fold = ui::UiFactory::CreateToggle(headline, "Toggle", "History", {600, 80});
    fold.Owner().GetComponent<ui::RectTransform>()->Stretch({0, 0}, {0, 0});
    StyleFold(fold);
    // Set without a notification, as the panels already stand in their open positions and the
    // chevron is not turned.
    fold.SetIsOnWithoutNotify(true);
    GameObject& historyLines = ui::CreateUiObject(history, "Lines");
    // The lines start 90 below the panel's top, clear of the headline.
    historyLines.GetComponent<ui::RectTransform>()->Stretch({0, 0}, {0, -90});
    auto& column = historyLines.AddComponent<ui::VerticalLayoutGroup>();
    column.ControlChildWidth = column.ControlChildHeight = true;
    column.ForceExpandHeight = false;
    column.ChildAlignment = ui::TextAnchor::UpperCenter;

    ui::ScrollRect& results = List(screen, "Results");
    Band(results.Owner(), 0, 0.46f);
    Surface(results.Owner());

    // The page gets its three rects before the listener is attached, so the first change of the
    // toggle already finds them.
    auto& page = history.AddComponent<CollapsablePage>();
    page.foldingPanel = history.GetComponent<ui::RectTransform>();
    page.headline = headline.GetComponent<ui::RectTransform>();
    page.otherContent = results.Owner().GetComponent<ui::RectTransform>();
    engine::Ref<CollapsablePage> pageRef(&page);
    fold.AddListener([pageRef](bool on) { pageRef->SetOpenState(on); });

    auto& generator = screen.AddComponent<NameGeneratorScreen>();
    generator.jsonFileName = namesFile;
    generator.languageDropdown = &language;
    generator.lenghtOperationDropdown = &rule;
    generator.lenghtValueInputField = &length;
    generator.generateButton = &generate;
    generator.searchButton = &search;
    generator.nameResultHolder = &results.Content()->Owner();
    // The number of results varies, so the component gets a function that makes a line under a
    // given parent. The history gets its fixed set of lines instead.
    generator.resultLineTemplate = [](GameObject& parent) -> TextCopyLine& { return MakeCopyLine(parent, "Line"); };
    // This hint hangs on the scroll view and not on its content, so it is not among the lines in
    // nameResultHolder and does not scroll with them.
    generator.resultsHint = &Hint(results.Owner(), "EmptyState", "Pick a language and a length, then press Generate", theme::space::L);
    generator.historyHint = &Hint(history, "EmptyState", "Names you tap to copy are kept here", 90);
    for (int i = 0; i < HISTORY_CAPACITY; ++i)
        generator.generateHistoryList.emplace_back(&MakeCopyLine(historyLines, "Line" + std::to_string(i)));
    return generator;
}

/// The text of a shown hint line, else null.
nlohmann::json ShownText(const GameObject* hint) {
    // Activity in the hierarchy counts, so a hint that is itself active still gives null while its
    // screen is hidden.
    if (!hint || !hint->ActiveInHierarchy()) return nullptr;
    const auto* text = hint->GetComponent<ui::Text>();
    return text ? nlohmann::json(text->GetText()) : nlohmann::json(nullptr);
}

// Needs a generator wired by BuildGenerator whose widgets still exist, since the dropdowns, the
// input field and the button are followed directly. Empty references in the history list are
// skipped.
nlohmann::json GeneratorProbe(NameGeneratorScreen& g) {
    nlohmann::json historyLines = nlohmann::json::array();
    for (auto& line : g.generateHistoryList)
        if (TextCopyLine* l = line.Get()) historyLines.push_back({{"text", l->GetText()}, {"shown", l->Owner().ActiveSelf()}});
    return {{"shown", g.Owner().ActiveInHierarchy()},
            {"namesLoaded", g.NamesLoaded()},
            {"languages", g.languageDropdown->Options()},
            {"language", g.languageDropdown->SelectedText()},
            {"rule", g.lenghtOperationDropdown->Value()},
            {"length", g.lenghtValueInputField->GetText()},
            {"generateInteractable", g.generateButton->Interactable()},
            {"results", g.Results()},
            {"resultLines", g.ResultLines()},
            {"history", g.GetHistory()},
            {"historyLines", historyLines},
            {"resultsEmptyState", ShownText(g.resultsHint.Get())},
            {"historyEmptyState", ShownText(g.historyHint.Get())}};
}


// Stacks the controls, the player line, the models and the former names from top to bottom. Two
// notices lie over these bands as children of the screen, and they start hidden, as does the
// button that copies the id.
NameSearchScreen& BuildSearch(GameObject& screen, const engine::Configuration& config) {
    screen.AddComponent<ui::Image>().SetColor(theme::color::BACKGROUND);
    GameObject& controls = ui::CreateUiObject(screen, "Controls");
    Band(controls, 0.80f, 1);
    ui::InputField& name = ui::UiFactory::CreateInputField(controls, "Name", "Player name", {620, 110});
    Place(name.Owner(), {0, 1}, {310, -70}, {620, 110});
    theme::StyleInputField(name);
    name.SetCharacterLimit(64);
    ui::Button& search = ThemedButton(controls, "BtnSearch", "Search", {340, 110});
    Place(search.Owner(), {1, 1}, {-170, -70}, {340, 110});
    ui::Button& back = ThemedButton(controls, "BtnGenerator", "Generator", {600, theme::space::BUTTON_HEIGHT}, false);
    Place(back.Owner(), {0.5f, 1}, {0, -220}, {600, theme::space::BUTTON_HEIGHT});

    // The player found: the current name as the headline, the id behind a small copy action.
    GameObject& player = ui::CreateUiObject(screen, "Player");
    Band(player, 0.74f, 0.80f);
    ui::Text& playerName = Label(player, "PlayerName", "", theme::type::HEADING, theme::color::TEXT);
    playerName.SetBold(true);
    playerName.SetAlignment(ui::TextAnchor::MiddleLeft);
    // The name ends 260 plus S before the right edge: the width of the copy button and a gap. Its
    // rect therefore never reaches under the button.
    playerName.Rect().Stretch({0, 0}, {-(260 + theme::space::S), 0});
    ui::Button& copyId = ThemedButton(player, "BtnCopyId", "Copy id", {260, 90}, false);
    Place(copyId.Owner(), {1, 0.5f}, {-130, 0}, {260, 90});
    copyId.Owner().SetActive(false);

    // The player model and the cape behind its back, turned together by dragging.
    GameObject& models = ui::CreateUiObject(screen, "Models");
    Band(models, 0.38f, 0.74f);
    const LookupModels stage = BuildLookupModels(models);
    // The message band, 0.50 to 0.62, lies inside the models' band of 0.38 to 0.74, so the text
    // appears across the middle of that area.
    ui::Text& message = Label(screen, "Message", "", theme::type::BODY, theme::color::WARNING);
    message.SetAlignment(ui::TextAnchor::MiddleCenter);
    message.SetWrap(true);
    Band(message.Owner(), 0.50f, 0.62f, theme::space::XL);
    message.Owner().SetActive(false);

    GameObject& history = ui::CreateUiObject(screen, "NameHistory");
    Band(history, 0, 0.37f);
    Surface(history);
    auto& column = history.AddComponent<ui::VerticalLayoutGroup>();
    column.ControlChildWidth = column.ControlChildHeight = true;
    column.ForceExpandHeight = false;
    column.Spacing = theme::space::XS;
    column.Pad = {theme::space::L, theme::space::L, theme::space::M, theme::space::M};
    column.ChildAlignment = ui::TextAnchor::UpperCenter;
    // Must stay the first child of the panel: SearchProbe takes child 0 for the headline.
    ui::Text& headline = Label(history, "Headline", "Former names", theme::type::HEADING, theme::color::TEXT);
    headline.SetBold(true);
    headline.SetAlignment(ui::TextAnchor::MiddleLeft);
    headline.Owner().AddComponent<ui::LayoutElement>().PreferredHeight = LINE_HEIGHT;
    // As a child of NameHistory this notice would be arranged by the column like another line. On
    // the screen it keeps its own band, 0.2 to 0.3, inside the panel's 0 to 0.37.
    ui::Text& unavailable = Label(screen, "HistoryUnavailable", "Name history is unavailable", theme::type::BODY, theme::color::WARNING);
    Band(unavailable.Owner(), 0.2f, 0.3f);
    unavailable.Owner().SetActive(false);

    auto& component = screen.AddComponent<NameSearchScreen>();
    // Both addresses are read from the configuration once, while the page is built.
    component.accountApiUrl = config.GetString("lookup.account_api_url");
    component.sessionUrl = config.GetString("lookup.session_url");
    component.nameInputField = &name;
    component.searchButton = &search;
    component.generateButton = &back;
    component.playerNameText = &playerName;
    component.copyIdButton = &copyId;
    component.messageText = &message;
    component.historyHeadline = &headline;
    component.nameHistoryContainer = &history;
    component.copyLineTemplate = [](GameObject& parent) -> TextCopyLine& { return MakeCopyLine(parent, "Line"); };
    component.skinModel = stage.skinModel;
    component.capeModel = stage.capeModel;
    component.historyUnavailable = &unavailable.Owner();
    return component;
}

// An empty reference gives null. The digest covers all pixels and is computed again on each call,
// and an exception from TextureSha256 passes on to the probe's caller.
nlohmann::json TextureProbe(const engine::Ref<engine::Texture>& ref) {
    const engine::Texture* t = ref.Get();
    if (!t) return nullptr;
    return {{"width", t->Width()}, {"height", t->Height()}, {"sha256", TextureSha256(*t)},
            {"pointFiltered", t->Filter() == engine::FilterMode::Point}};
}

nlohmann::json SearchProbe(NameSearchScreen& s) {
    nlohmann::json lines = nlohmann::json::array();
    // Reading starts at child 1 and skips children without a TextCopyLine. With three former
    // names, children 1 to 3 give three entries; without a container the array stays empty.
    if (GameObject* container = s.nameHistoryContainer.Get())
        for (int i = 1; i < container->ChildCount(); ++i)
            if (auto* line = container->GetChild(i).GetComponent<TextCopyLine>()) lines.push_back(line->GetText());
    const GameObject* unavailable = s.historyUnavailable.Get();
    // Absent values become null: an empty message, an inactive headline, a skin or cape that is
    // not shown. The model shape has no such case and reads "classic" when there is no skin model.
    return {{"shown", s.Owner().ActiveInHierarchy()},
            {"configured", s.Configured()},
            {"name", s.nameInputField->GetText()},
            {"identifier", s.Identifier()},
            {"playerName", s.playerNameText->GetText()},
            {"copyIdShown", s.copyIdButton->Owner().ActiveSelf()},
            {"message", s.Message().empty() ? nlohmann::json(nullptr) : nlohmann::json(s.Message())},
            {"historyHeadline", s.historyHeadline->Owner().ActiveSelf() ? nlohmann::json(s.historyHeadline->GetText()) : nlohmann::json(nullptr)},
            {"historyLines", lines},
            {"historyUnavailable", unavailable && unavailable->ActiveSelf()},
            {"skinShown", s.SkinShown()},
            {"capeShown", s.CapeShown()},
            {"skin", s.SkinShown() ? TextureProbe(s.SkinTexture()) : nullptr},
            {"cape", s.CapeShown() ? TextureProbe(s.CapeTexture()) : nullptr},
            {"skinModelShown", s.SkinModelShown()},
            {"skinModelShape", s.skinModel && PlayerModelIsSlim(*s.skinModel) ? "slim" : "classic"},
            {"capeModelShown", s.CapeModelShown()},
            {"lookupsRunning", s.LookupsRunning()}};
}

}  // namespace

void BuildNicknamesContent(GameObject& content, engine::SceneContext& context, const std::string& namesFile) {
    theme::FitPanelTitle(content);
    auto& root = content.AddComponent<NameRootScreen>();
    GameObject& generatorScreen = ui::CreateStretched(content, "Generator");
    GameObject& searchScreen = ui::CreateStretched(content, "Search");
    // Both screens are inactive while they are filled, and nothing in this function turns either
    // on.
    generatorScreen.SetActive(false);
    searchScreen.SetActive(false);
    NameGeneratorScreen& generator = BuildGenerator(generatorScreen, namesFile);
    generator.rootScreen = &root;
    NameSearchScreen& search = BuildSearch(searchScreen, context.runtime.Config());
    search.rootScreen = &root;
    root.generatorScreen = &generatorScreen;
    root.searchScreen = &searchScreen;

    if (context.automation) {
        // The probe can outlive the page, so it holds Refs and tests them. Once the page is gone
        // it still answers, with "shown" false and the other keys left out.
        engine::Ref<NameRootScreen> rootRef(&root);
        engine::Ref<NameGeneratorScreen> generatorRef(&generator);
        engine::Ref<NameSearchScreen> searchRef(&search);
        context.automation->RegisterProbe("nicknames", [rootRef, generatorRef, searchRef] {
            nlohmann::json out = {{"shown", rootRef && rootRef->Owner().ActiveInHierarchy()}};
            if (rootRef && rootRef->Current()) out["screen"] = rootRef->Current()->Name();
            if (generatorRef) out["generator"] = GeneratorProbe(*generatorRef);
            if (searchRef) out["search"] = SearchProbe(*searchRef);
            return nlohmann::json{{"nicknames", out}};
        });
    }
}

}  // namespace app
