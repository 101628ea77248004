#include "app/browse/BtnsReselectSubGroup.h"
#include "app/browse/ButtonBlocker.h"
#include "app/browse/ListEmptyState.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/catalog/Constants.h"
#include "app/catalog/ModContentData.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/scene/ListColumns.h"
#include "app/scene/Screens.h"
#include "app/scene/SearchBandCollapse.h"
#include "app/scene/SearchScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <string>

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
namespace color = theme::color;
namespace space = theme::space;

// Makes a vertical list below the bars. The top value is used as the upper y offset of a stretched
// rect, so it has to be negative to leave room above the list.
ui::ScrollRect& MakeList(GameObject& content, const std::string& name, float top) {
    ui::ScrollRect& list = ui::UiFactory::CreateScrollView(content, name, true, space::M);
    RectOf(list.Owner()).Stretch({0, 0}, {0, top});
    auto* column = list.Content()->Owner().GetComponent<ui::VerticalLayoutGroup>();
    column->Pad = {space::L, space::L, space::M, space::XL};
    // These two let a lone column of cards span the list, the case in which ListColumns sets
    // CellWidth to 0.
    column->ControlChildWidth = true;
    column->ForceExpandWidth = true;
    list.Owner().AddComponent<ListColumns>().list = engine::Ref<ui::ScrollRect>(&list);
    return list;
}

// Offsets of the lists under the search row (and the subgroup bar): the navigation's
// numbers are measured from the panel's top, the content starts under the title bar.
constexpr float SEARCH_TOP = 16, SEARCH_HEIGHT = 96;
// The search row ends at 16 + 96 = 112, so the bar starts 12 units under it.
constexpr float BAR_TOP = 124, BAR_HEIGHT = 180;

/// A magnifier drawn from a ring and a short rotated bar, left in the search pill.
void MakeSearchGlyph(GameObject& parent) {
    GameObject& glyph = ui::CreateUiObject(parent, "Glyph");
    auto& gr = RectOf(glyph);
    gr.SetAnchors({0, 0.5f}, {0, 0.5f});
    gr.SetSizeDelta({40, 40});
    gr.SetAnchoredPosition({space::L + 18, 4});
    auto& ring = glyph.AddComponent<ui::Image>();
    ring.SetSprite(theme::RingSprite());
    ring.SetColor(color::TEXT_SECONDARY);
    // The glyph lies on the search button, so neither of its images may take the press meant for
    // the button.
    ring.SetRaycastTarget(false);
    GameObject& handle = ui::CreateUiObject(glyph, "Handle");
    auto& hr = RectOf(handle);
    hr.SetSizeDelta({20, 6});
    // The offset goes as far right as down, which puts the handle on the ring's lower right
    // diagonal, and the turn of -45 lines it up with that diagonal.
    hr.SetAnchoredPosition({18, -18});
    hr.SetRotation(-45);
    auto& bar = handle.AddComponent<ui::Image>();
    bar.SetColor(color::TEXT_SECONDARY);
    bar.SetRaycastTarget(false);
}

/// Under the bars, over the (empty) lists: a line of text and "Search all".
ListEmptyState& BuildEmptyState(GameObject& content) {
    GameObject& holder = ui::CreateStretched(content, "EmptyState");  // stays active: it watches
    holder.SetActive(false);  // until its references are set: it wires its button when created
    GameObject& message = ui::CreateUiObject(holder, "Message");
    auto& mr = RectOf(message);
    mr.SetAnchors({0, 1}, {1, 1});
    mr.SetPivot({0.5f, 1});
    // The anchors span the full width, so the negative size leaves a margin of 2 * L on each side
    // of the centred message.
    mr.SetSizeDelta({-4 * space::L, 360});
    // Measured from the top of the content: XL lower than the place where the lists begin.
    mr.SetAnchoredPosition({0, PanelsAndBtns::LIST_TOP_WITH_SUBGROUPS - space::XL});
    ui::Text& text = theme::MakeLabel(message, "Text", "", theme::type::BODY);
    text.SetColor(color::TEXT_SECONDARY);
    text.SetWrap(true);
    text.SetAlignment(ui::TextAnchor::UpperCenter);
    // The button stands on the bottom edge of the message, so the text stops its height plus L
    // above that edge and long wrapped lines keep clear of it.
    text.Rect().Stretch({0, space::BUTTON_HEIGHT + space::L}, {0, 0});
    ui::Button& all = theme::MakeSecondaryButton(message, "BtnSearchAll", "Search all", {400, space::BUTTON_HEIGHT});
    auto& br = RectOf(all.Owner());
    br.SetAnchors({0.5f, 0}, {0.5f, 0});
    br.SetPivot({0.5f, 0});
    br.SetAnchoredPosition({0, 0});
    all.Owner().AddComponent<ButtonBlocker>();
    message.SetActive(false);
    auto& state = holder.AddComponent<ListEmptyState>();
    state.message = engine::Ref<GameObject>(&message);
    state.text = engine::Ref<ui::Text>(&text);
    state.btnSearchAll = engine::Ref<ui::Button>(&all);
    // The message was hidden separately, so waking the holder starts the component without showing
    // the text or button yet.
    holder.SetActive(true);
    return state;
}

}  // namespace

// Makes one pill for the subgroup bar. The label is both the first text and the subgroup name, and
// the pill starts in its deselected colours.
BtnsReselectSubGroup& MakeSubGroupButton(GameObject& parent, const std::string& label) {
    GameObject& pill = ui::CreateUiObject(parent, "BtnSubGroup");
    auto& image = pill.AddComponent<ui::Image>();
    image.SetSprite(theme::PillSprite(color::SURFACE_RAISED));
    auto& button = pill.AddComponent<ui::Button>();
    button.SetTargetGraphic(&image);
    pill.AddComponent<ButtonBlocker>();  // a double press would build the list twice
    ui::Text& text = theme::MakeLabel(pill, "Label", label, theme::type::LABEL);
    text.SetColor(color::TEXT_SECONDARY);
    auto& element = pill.AddComponent<ui::LayoutElement>();
    element.PreferredHeight = space::PILL_HEIGHT;
    // This is the starting size; the width matches minWidth below, so a short name begins at the
    // smallest width allowed.
    RectOf(pill).SetSizeDelta({180.0f, space::PILL_HEIGHT});

    auto& sub = pill.AddComponent<BtnsReselectSubGroup>();
    // Wide enough for the name with room on both sides, also after a new name.
    sub.minWidth = 180.0f;
    sub.textPadding = 2 * space::L + space::S;
    sub.thisText1ForSize = engine::Ref<ui::Text>(&text);
    sub.thisIconImage = engine::Ref<ui::Image>(&image);
    // The selected pill is the accent, the rest a quiet surface.
    sub.spriteSelect = theme::PillSprite(color::ACCENT);
    sub.spriteDeSelect = theme::PillSprite(color::SURFACE_RAISED);
    sub.textColorSelect = color::ON_ACCENT;
    sub.textColorDeSelect = color::TEXT_SECONDARY;
    // Comes last so that the text reference, widths, sprites and colours are already set when the
    // name is applied.
    sub.SetNameSubgroup(label);
    return sub;
}

// Fills an empty content area and returns the parts that other code needs to drive. Call it once
// for each content object, as a second call would add another full set of lists and bars.
ListScreen BuildListContent(GameObject& content) {
    ListScreen screen;

    // The lists first, so the bars above them draw on top.
    screen.ListModsMaps = &MakeList(content, "ListModsMaps", PanelsAndBtns::LIST_TOP_WITH_SUBGROUPS);
    screen.ListSkins = &MakeList(content, "ListSkins", PanelsAndBtns::LIST_TOP_WITH_SUBGROUPS);
    // Both lists cover the same area, so one has to start hidden; mods and maps is the one shown
    // first.
    screen.ListSkins->Owner().SetActive(false);

    GameObject& searchRow = TopBand(content, "SearchRow", SEARCH_TOP, SEARCH_HEIGHT);
    RectOf(searchRow).SetSizeDelta({-2 * space::L, SEARCH_HEIGHT});
    // The closed state of the search: a button looking like a field. It is made with no size of
    // its own and then stretched over the row, so it follows the row's width.
    ui::Button& open = theme::MakeSecondaryButton(searchRow, "BtnOpenSearch", "Search", {0, 0});
    RectOf(open.Owner()).SetAnchors({0, 0}, {1, 1});
    RectOf(open.Owner()).Stretch();
    open.Owner().GetComponent<ui::Image>()->SetSprite(theme::PillSprite());
    if (auto* label = open.Owner().FindChild("Label")) {
        auto* t = label->GetComponent<ui::Text>();
        t->SetAlignment(ui::TextAnchor::MiddleLeft);
        t->SetColor(color::TEXT_SECONDARY);
        // The left inset leaves room for the magnifier, which is 40 wide and placed at L + 18.
        t->Rect().Stretch({space::L + 56, 0}, {-space::L, 0});
    }
    MakeSearchGlyph(open.Owner());
    screen.BtnOpenSearch = &open;

    // The parts of the open search follow the closed button in the same row, so they draw above
    // it. The background comes before the field and the cancel button, or it would cover them.
    GameObject& searchBack = ui::CreateStretched(searchRow, "SearchBackground");
    auto& backImage = searchBack.AddComponent<ui::Image>();
    backImage.SetSprite(theme::PillSprite());
    backImage.SetColor(color::SURFACE_RAISED);
    screen.SearchBackground = &searchBack;
    ui::InputField& field = ui::UiFactory::CreateInputField(searchRow, "InputFieldSearch", "Mods");
    RectOf(field.Owner()).SetAnchors({0, 0}, {1, 1});
    // The right inset keeps typed text from running under the cancel button.
    RectOf(field.Owner()).Stretch({space::L, 0}, {-space::ICON_BUTTON - space::M, 0});
    // The field's own image is made clear so that the pill of SearchBackground shows through as
    // its shape.
    if (auto* image = field.Owner().GetComponent<ui::Image>()) image->SetColor(color::CLEAR);
    if (GameObject* placeholder = field.Owner().FindChild("Placeholder")) screen.SearchPlaceholder = placeholder->GetComponent<ui::Text>();
    screen.InputFieldSearch = &field;
    // The button is 96 - 16 = 80 high, which centred in the row leaves 8 units above and below,
    // the same as the gap of 8 on its right.
    ui::Button& cancel = theme::MakeIconButton(searchRow, "BtnCancelSearch", "\u2715", SEARCH_HEIGHT - 16);
    RectOf(cancel.Owner()).SetAnchors({1, 0.5f}, {1, 0.5f});
    RectOf(cancel.Owner()).SetPivot({1, 0.5f});
    RectOf(cancel.Owner()).SetAnchoredPosition({-8, 0});
    screen.BtnCancelSearch = &cancel;

    // This scroll view runs sideways, so the pills can go past the width of a narrow window.
    GameObject& barBand = TopBand(content, "SubGroupBar", BAR_TOP, BAR_HEIGHT);
    ui::ScrollRect& bar = ui::UiFactory::CreateScrollView(barBand, "Scroll", false, space::S);
    RectOf(bar.Owner()).Stretch();
    auto* row = bar.Content()->Owner().GetComponent<ui::HorizontalLayoutGroup>();
    row->Pad = {space::L, space::L, 0, 0};
    row->ChildAlignment = ui::TextAnchor::MiddleLeft;
    screen.SubGroupBar = &bar;
    auto& collapse = content.AddComponent<SearchBandCollapse>();
    collapse.searchOpen = engine::Ref<GameObject>(&open.Owner());
    collapse.searchField = engine::Ref<GameObject>(&field.Owner());
    collapse.subGroupBar = engine::Ref<ui::RectTransform>(&RectOf(barBand));
    // The hidden list is passed as well, since both start at the same offset and must stay in step
    // when they are swapped.
    collapse.lists = {engine::Ref<ui::RectTransform>(&RectOf(screen.ListModsMaps->Owner())),
                      engine::Ref<ui::RectTransform>(&RectOf(screen.ListSkins->Owner()))};
    // The distance between the tops of the search row and the bar: 124 - 16 = 108 units.
    collapse.band = BAR_TOP - SEARCH_TOP;
    GameObject& pills = bar.Content()->Owner();
    // The fixed pills go in first, so they lead the bar, and FixedSubGroups keeps this order: all,
    // new, favorites. Code that picks one by index depends on it.
    for (const std::string_view name : {Constants::StringAll, Constants::StringNew, Constants::StringFavorites})
        screen.FixedSubGroups.push_back(&MakeSubGroupButton(pills, std::string(name)));
    screen.EmptyState = &BuildEmptyState(content);
    BuildSearchExtras(content, screen);  // the suggestions draw over everything else
    return screen;
}

// Builds a simple card for one item: a blank picture on the left, name and subgroup on the right,
// and a badge for new items. A skin card is 260 high, others 200.
GameObject& MakePlaceholderCard(GameObject& parent, ModContentData& item, bool isSkin) {
    GameObject& card = theme::MakeCard(parent, "Card");
    const float height = isSkin ? 260 : 200;
    RectOf(card).SetSizeDelta({0, height});
    // The layout group works with this preferred height, and ListColumns also uses it to set the
    // wheel step.
    card.AddComponent<ui::LayoutElement>().PreferredHeight = height;
    card.AddComponent<ui::Button>().SetTargetGraphic(card.FindChild("Face")->GetComponent<ui::Image>());

    GameObject& thumb = ui::CreateUiObject(card, "Icon");
    auto& tr = RectOf(thumb);
    tr.SetAnchors({0, 0.5f}, {0, 0.5f});
    tr.SetPivot({0, 0.5f});
    // The picture is a square that leaves M above and below, so its side follows from the card
    // height.
    tr.SetSizeDelta({height - 2 * space::M, height - 2 * space::M});
    tr.SetAnchoredPosition({space::M, 0});
    auto& pic = thumb.AddComponent<ui::Image>();
    pic.SetSprite(theme::RoundedSprite(theme::radius::M));
    pic.SetColor(color::SURFACE_RAISED);
    pic.SetRaycastTarget(false);

    // The picture ends at M + (height - 2 * M) = height - M, and the text starts L further right.
    const float left = height - space::M + space::L;
    ui::Text& title = theme::MakeLabel(card, "Title", item.Name.Copy(), theme::type::BODY + 4);
    title.SetBold(true);
    title.SetAlignment(ui::TextAnchor::LowerLeft);
    // Title and subgroup meet at mid-height with a gap of 8: on a card of 200 the title stays
    // above 104 and the subgroup line below 96.
    title.Rect().Stretch({left, height / 2 + 4}, {-space::L, -space::M});
    // Wallpapers get a fixed word as the fallback for the subgroup; other items fall back to an
    // empty line.
    ui::Text& sub = theme::MakeLabel(card, "SubGroup", std::string(item.SubGroup.Or(item.IsWallpapers ? "Wallpaper" : "")), theme::type::CAPTION);
    sub.SetColor(color::TEXT_SECONDARY);
    sub.SetAlignment(ui::TextAnchor::UpperLeft);
    sub.Rect().Stretch({left, space::M}, {-space::L, -(height / 2 + 4)});
    if (item.IsNew) {
        GameObject& badge = ui::CreateUiObject(card, "NewBadge");
        auto& br = RectOf(badge);
        br.SetAnchors({1, 1}, {1, 1});
        br.SetPivot({1, 1});
        br.SetSizeDelta({120, 52});
        br.SetAnchoredPosition({-space::M, -space::M});
        auto& b = badge.AddComponent<ui::Image>();
        // A radius of 26 is half the badge's height of 52, which makes its ends fully round.
        b.SetSprite(theme::RoundedSprite(26));
        b.SetColor(color::NEW_BADGE);
        b.SetRaycastTarget(false);
        ui::Text& t = theme::MakeLabel(badge, "Label", "NEW", theme::type::CAPTION - 4);
        t.SetBold(true);
        t.SetColor(color::ON_ACCENT);
    }
    return card;
}

// Fills a page that has no screen of its own with a glyph on a disc and a line of text below it,
// in a box of 760 by 420.
void BuildPlaceholderContent(GameObject& content, const char* glyph, const char* text) {
    GameObject& box = ui::CreateUiObject(content, "Placeholder");
    RectOf(box).SetSizeDelta({760, 420});
    GameObject& icon = ui::CreateUiObject(box, "Icon");
    auto& ir = RectOf(icon);
    ir.SetAnchors({0.5f, 1}, {0.5f, 1});
    ir.SetPivot({0.5f, 1});
    ir.SetSizeDelta({180, 180});
    auto& disc = icon.AddComponent<ui::Image>();
    disc.SetSprite(theme::CircleSprite());
    disc.SetColor(color::ACCENT_SOFT);
    disc.SetRaycastTarget(false);
    ui::Text& g = theme::MakeLabel(icon, "Glyph", glyph, theme::type::DISPLAY - 16);
    g.SetColor(color::ACCENT);
    g.SetBold(true);
    ui::Text& t = theme::MakeLabel(box, "Text", text, theme::type::BODY);
    t.SetColor(color::TEXT_SECONDARY);
    t.SetWrap(true);
    // The disc takes the top 180 units of the box, so starting the text at 220 leaves 40 between
    // them.
    t.Rect().Stretch({0, 0}, {0, -220});
    t.SetAlignment(ui::TextAnchor::UpperCenter);
}

}  // namespace app::scene
