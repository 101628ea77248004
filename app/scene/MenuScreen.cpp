/*
 * Builds the main menu: a scrolling grid with one tile for each group id. BuildMenuContent swaps
 * the scroll view's own layout for a MenuGrid, creates the tiles in display order and returns
 * their BtnReselectGroup components indexed by id. Each tile carries its button, press colours,
 * texts and a hidden selection mark, wired together by references.
 */
#include "app/browse/BtnReselectGroup.h"
#include "app/browse/ButtonBlocker.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/look/ThemedButtonLook.h"
#include "app/scene/MenuGrid.h"
#include "app/scene/Screens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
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

/// A band `height` tall whose bottom is `bottom` units above the tile's bottom edge.
void PlaceBottomBand(ui::RectTransform& r, float bottom, float height) {
    // The width is the tile's less L + M, and the band starts at L, so it ends M short of the
    // right edge.
    r.SetAnchors({0, 0}, {1, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta({-theme::space::L - theme::space::M, height});
    r.SetAnchoredPosition({theme::space::L, bottom});
}

// The id picks the glyph, label and hint from the GROUP tables, so it must be a valid index in all
// three.
BtnReselectGroup& BuildTile(GameObject& grid, int id) {
    GameObject& tile = theme::MakeCard(grid, "BtnGroup" + std::to_string(id));
    auto& face = *tile.FindChild("Face")->GetComponent<ui::Image>();
    auto& button = tile.AddComponent<ui::Button>();
    tile.AddComponent<ButtonBlocker>();

    GameObject& mark = ui::CreateUiObject(tile, "SelectedMark");
    auto& markRect = RectOf(mark);
    markRect.SetAnchors({0, 0}, {1, 1});
    // The mark reaches 4 units past the tile on each side, and its corner radius grows by the same
    // 4 so the curves run parallel.
    markRect.Stretch({-4, -4}, {4, 4});
    auto& ring = mark.AddComponent<ui::Image>();
    ring.SetSprite(theme::RoundedSprite(theme::radius::L + 4));
    ring.SetColor(color::ACCENT_SOFT);
    ring.SetRaycastTarget(false);
    mark.SetActive(false);

    GameObject& icon = ui::CreateUiObject(tile, "Icon");
    auto& iconRect = RectOf(icon);
    iconRect.SetAnchors({0, 1}, {0, 1});
    iconRect.SetPivot({0, 1});
    // Clear of the label's capitals below it at every tile width.
    iconRect.SetSizeDelta({88, 88});
    iconRect.SetAnchoredPosition({theme::space::L, -theme::space::M});
    auto& disc = icon.AddComponent<ui::Image>();
    disc.SetSprite(theme::CircleSprite());
    disc.SetColor(color::ACCENT_SOFT);
    disc.SetRaycastTarget(false);
    ui::Text& glyph = theme::MakeLabel(icon, "Glyph", GROUP_GLYPHS[id], theme::type::HEADING + 8);
    glyph.SetColor(color::ACCENT);
    glyph.SetBold(true);

    ui::Text& label = theme::MakeLabel(tile, "Label", GROUP_LABELS[id], theme::type::HEADING);
    label.SetWrap(false);
    label.SetAlignment(ui::TextAnchor::LowerLeft);
    // The label fills 82 to 142 above the bottom edge and the hint 30 to 78, which leaves 4 units
    // between them.
    PlaceBottomBand(label.Rect(), 82, 60);
    ui::Text& hint = theme::MakeLabel(tile, "Hint", GROUP_HINTS[id], theme::type::CAPTION);
    hint.SetColor(color::TEXT_SECONDARY);
    hint.SetAlignment(ui::TextAnchor::UpperLeft);
    PlaceBottomBand(hint.Rect(), 30, 48);

    auto& look = tile.AddComponent<theme::ThemedButtonLook>();
    look.button = engine::Ref<ui::Button>(&button);
    look.background = engine::Ref<ui::Image>(&face);
    look.normal = color::SURFACE;
    look.pressed = color::SURFACE_PRESSED;
    look.disabled = color::SURFACE;  // blocked for a moment after a press: no flicker
    look.labelNormal = color::TEXT;
    look.labelDisabled = color::TEXT;
    look.label = engine::Ref<ui::Text>(&label);

    auto& group = tile.AddComponent<BtnReselectGroup>();
    group.thisText = engine::Ref<ui::Text>(&label);
    group.selectedMark = engine::Ref<GameObject>(&mark);
    // The tile is still built and returned, so its slot in the array is not null, and MenuGrid
    // passes over it because it is inactive.
    if (std::string(GROUP_LABELS[id]).empty()) tile.SetActive(false);  // group 5: no tile of its own
    return group;
}

}  // namespace

std::array<BtnReselectGroup*, GROUP_COUNT> BuildMenuContent(GameObject& content) {
    ui::ScrollRect& scroll = ui::UiFactory::CreateScrollView(content, "Groups", true);
    RectOf(scroll.Owner()).Stretch({0, 0}, {0, 0});
    GameObject& grid = scroll.Content()->Owner();
    // The grid places the tiles itself (columns follow the width).
    grid.GetComponent<ui::VerticalLayoutGroup>()->DestroyImmediate();
    // A fitter left here would compete with MenuGrid, which sets the height of this same object.
    grid.GetComponent<ui::ContentSizeFitter>()->DestroyImmediate();
    auto& layout = grid.AddComponent<theme::MenuGrid>();
    layout.cellHeight = 250;

    std::array<BtnReselectGroup*, GROUP_COUNT> buttons{};
    // Tiles in the order a player looks for them; ids stay the group ids.
    constexpr std::array<int, GROUP_COUNT> ORDER = {0, 1, 2, 6, 7, 8, 4, 3, 9, 11, 10, 12, 5};
    // The position in ORDER decides the place in the grid, the id decides the slot: id 11 is built
    // tenth but stored in buttons[11]. An id left out of ORDER would leave a null pointer, and a
    // repeated one would add a second tile.
    for (int id : ORDER) buttons[id] = &BuildTile(grid, id);
    // Places the tiles at once if the width is known; otherwise the next late frame does it.
    layout.Arrange();
    return buttons;
}

}  // namespace app::scene
