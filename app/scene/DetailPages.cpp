/*
 * Fills the contents of the two detail pages, one for mods and similar items and one for skins.
 * Bands of fixed height are stacked down from the top, an action bar is pinned to the bottom, and
 * on the mod page the description takes what is left between them. BuildDetailPages returns plain
 * pointers to the parts, and WireDetailPages then copies those the controller needs into its
 * references. Wiring follows the pointers to both scroll views unchecked, so it must be given the
 * result of a finished build.
 */
#include "app/scene/DetailPages.h"

#include "app/browse/SceneController.h"
#include "app/cards/CardSprites.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <string>

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
namespace color = theme::color;
namespace space = theme::space;
namespace type = theme::type;

/// The empty area at the bottom where the item's buttons go.
GameObject& ActionBar(GameObject& content) {
    // The bar spans the full width and grows 180 units up from the bottom edge, so it stays in
    // place whatever the content's height.
    GameObject& bar = ui::CreateUiObject(content, "ActionBar");
    auto& r = RectOf(bar);
    r.SetAnchors({0, 0}, {1, 0});
    r.SetPivot({0.5f, 0});
    r.SetSizeDelta({0, ACTION_BAR_HEIGHT});
    return bar;
}

/// A heart toggle inside a holder "FavoriteHolder" at the right end of `row`.
ui::Toggle& Heart(GameObject& row) {
    GameObject& holder = ui::CreateUiObject(row, "FavoriteHolder");
    auto& hr = RectOf(holder);
    // Anchor and pivot are both at the middle of the right edge, so the holder stays L away from
    // that edge at any row width.
    hr.SetAnchors({1, 0.5f}, {1, 0.5f});
    hr.SetPivot({1, 0.5f});
    hr.SetSizeDelta({theme::card::FAVORITE_TOGGLE, theme::card::FAVORITE_TOGGLE});
    hr.SetAnchoredPosition({-space::L, 0});
    GameObject& toggleObject = ui::CreateStretched(holder, "Favorite");
    auto& off = toggleObject.AddComponent<ui::Image>();
    off.SetSprite(cards::HeartSprite());
    off.SetColor(color::TEXT_DISABLED);
    GameObject& onObject = ui::CreateStretched(toggleObject, "HeartOn");
    // The lit heart is XS smaller on each side, so the dim one behind it stays visible as a rim.
    RectOf(onObject).Stretch({space::XS, space::XS}, {-space::XS, -space::XS});
    auto& on = onObject.AddComponent<ui::Image>();
    on.SetSprite(cards::HeartSprite());
    on.SetColor(color::FAVORITE);
    // The lit heart takes no hits, so a tap falls through to the toggle's own object.
    on.SetRaycastTarget(false);
    auto& toggle = toggleObject.AddComponent<ui::Toggle>();
    // The toggle shows its state through this image alone; the dim heart behind it stays as it is.
    toggle.SetCheckmark(&on);
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

// The text starts empty and is filled in later through the returned reference.
ui::Text& Title(GameObject& row) {
    ui::Text& title = theme::MakeLabel(row, "Title", "", type::HEADING);
    title.SetBold(true);
    title.SetAlignment(ui::TextAnchor::MiddleLeft);
    // The right inset leaves room for the heart, with L between it and the row's end and another L
    // between it and the title.
    title.Rect().Stretch({space::L, 0}, {-(theme::card::FAVORITE_TOGGLE + 2 * space::L), 0});
    return title;
}

// From the top, the image area takes 770 units and the title row the next 140. The description
// begins at 910 and ends 180 above the bottom, which leaves 660 units on a content 1750 tall.
void BuildModPage(GameObject& content, DetailPages& out) {
    // The carousel sets its own lower edge inside this area (higher for wallpapers).
    out.ImageArea = &ui::CreateStretched(content, "ImageArea");
    constexpr float ROW = 140;
    GameObject& row = TopBand(content, "TitleRow", IMAGE_AREA_HEIGHT, ROW);
    out.Title = &Title(row);
    out.Favorite = &Heart(row);

    // With `true` the view scrolls vertically and its content carries the VerticalLayoutGroup
    // fetched below, which is used unchecked. The recommendations pass `false` and get a
    // horizontal group.
    ui::ScrollRect& scroll = ui::UiFactory::CreateScrollView(content, "DescriptionScroll", true, space::M);
    // The top inset must equal the image area plus the title row, and the bottom inset the action
    // bar; change them together or the text runs under its neighbours.
    RectOf(scroll.Owner()).Stretch({0, ACTION_BAR_HEIGHT}, {0, -(IMAGE_AREA_HEIGHT + ROW)});
    auto* column = scroll.Content()->Owner().GetComponent<ui::VerticalLayoutGroup>();
    column->Pad = {space::L, space::L, 0, space::L};
    // The column sets the text's width and height, so the description wraps at the page's width
    // and a long one makes the content taller and scrollable.
    column->ControlChildWidth = true;
    column->ControlChildHeight = true;
    column->ForceExpandWidth = true;
    ui::Text& description = ui::UiFactory::CreateLabel(scroll.Content()->Owner(), "Description", "", type::BODY);
    description.SetColor(color::TEXT_SECONDARY);
    description.SetAlignment(ui::TextAnchor::UpperLeft);
    description.SetWrap(true);
    // Drags that start on the text go to the scroll view behind it.
    description.SetRaycastTarget(false);
    out.DescriptionScroll = &scroll;
    out.Description = &description;
    out.ActionBar = &ActionBar(content);
}

// Each band starts where the one before it ends: the preview at M, the title row at M + 760, the
// label at M + 900 and the recommendations at M + 970. A change to one height moves the bands
// below it only because the sums repeat the same constants.
void BuildSkinPage(GameObject& content, DetailPages& out) {
    constexpr float PREVIEW = 760, ROW = 140, LABEL = 70;
    // One recommendation card plus M above and below it, which matches the vertical padding given
    // to the row further down.
    const float strip = theme::card::RECOMMENDATION_HEIGHT + 2 * space::M;
    GameObject& frame = TopBand(content, "Preview", space::M, PREVIEW);
    // The band spans the full width, so a negative width takes L off each side.
    RectOf(frame).SetSizeDelta({-2 * space::L, PREVIEW});
    auto& back = frame.AddComponent<ui::Image>();
    back.SetSprite(theme::RoundedSprite(theme::radius::L));
    back.SetColor(color::SURFACE);
    back.SetRaycastTarget(false);
    GameObject& area = ui::CreateStretched(frame, "PreviewArea");
    // Keeps the skin L away from the edges of the rounded frame.
    RectOf(area).Stretch({space::L, space::L}, {-space::L, -space::L});
    GameObject& image = ui::CreateUiObject(area, "SkinPreview");
    auto& raw = image.AddComponent<ui::RawImage>();
    raw.SetRaycastTarget(false);
    // The skin's picture keeps its shape and its pixels sharp.
    raw.SetFit(ui::RawImageFit::Contain);
    raw.SetPixelArt(true);
    RectOf(image).SetSizeDelta({0, 0});
    out.SkinPreview = &raw;

    GameObject& row = TopBand(content, "TitleRow", space::M + PREVIEW, ROW);
    out.SkinTitle = &Title(row);
    out.SkinFavorite = &Heart(row);

    GameObject& label = TopBand(content, "RecommendationsLabel", space::M + PREVIEW + ROW, LABEL);
    ui::Text& text = theme::MakeLabel(label, "Label", "More skins like this", type::LABEL);
    text.SetColor(color::TEXT_SECONDARY);
    text.SetAlignment(ui::TextAnchor::MiddleLeft);
    text.Rect().Stretch({space::L, 0}, {-space::L, 0});
    GameObject& band = TopBand(content, "RecommendationsBand", space::M + PREVIEW + ROW + LABEL, strip);
    ui::ScrollRect& scroll = ui::UiFactory::CreateScrollView(band, "Recommendations", false, space::M);
    RectOf(scroll.Owner()).Stretch();
    auto* rowGroup = scroll.Content()->Owner().GetComponent<ui::HorizontalLayoutGroup>();
    // L at both ends of the row and M above and below the cards.
    rowGroup->Pad = {space::L, space::L, space::M, space::M};
    out.Recommendations = &scroll;
    out.SkinActionBar = &ActionBar(content);
}

}  // namespace

// Each builder fills its own half of the struct. The pointers refer to objects owned by the scene
// and are valid only as long as those objects exist.
DetailPages BuildDetailPages(GameObject& modContent, GameObject& skinContent) {
    DetailPages out;
    BuildModPage(modContent, out);
    BuildSkinPage(skinContent, out);
    return out;
}

// The image area and the two action bars are not passed on; a caller that fills them takes them
// from the struct.
void WireDetailPages(SceneController& controller, const DetailPages& pages) {
    controller.textTitleDescriptionMod = engine::Ref<ui::Text>(pages.Title);
    controller.textContentDescriptionMod = engine::Ref<ui::Text>(pages.Description);
    // The controller gets the moving content of the scroll view, not the view itself.
    controller.transDescriptionScrollRect = engine::Ref<ui::RectTransform>(pages.DescriptionScroll->Content());
    controller.descriptionToggleFavoriteMods = engine::Ref<ui::Toggle>(pages.Favorite);
    controller.imageDescriptionSkins = engine::Ref<ui::RawImage>(pages.SkinPreview);
    controller.textTitleDescriptionSkins = engine::Ref<ui::Text>(pages.SkinTitle);
    controller.descriptionToggleFavoriteSkins = engine::Ref<ui::Toggle>(pages.SkinFavorite);
    // This is the object with the horizontal layout group, so cards added under it line up in a
    // row.
    controller.parentRecommendationSkins = engine::Ref<GameObject>(&pages.Recommendations->Content()->Owner());
}

}  // namespace app::scene
