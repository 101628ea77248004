/*
 * Builds the card variants as object trees in code. Each builder makes a shell, adds a picture
 * frame with its loading ring and badge, then whatever texts and heart that variant has, and
 * stores refs to these parts in the ModAllData on the root. Finishing adds the button that takes
 * taps on the card. Creation order matters throughout, because later siblings draw over earlier
 * ones and the skin view measures a frame that must already be placed.
 */
#include "app/cards/CardTemplates.h"

#include "app/cards/CardSprites.h"
#include "app/cards/ModAllData.h"
#include "app/cards/NameBand.h"
#include "app/look/LoadingAnimation.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"

#include <algorithm>
#include <string>

namespace app::cards {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace color = theme::color;
namespace space = theme::space;
namespace type = theme::type;
namespace card = theme::card;

// Dereferences unchecked, so it is only for objects that have a RectTransform, as those made by
// CreateUiObject do.
ui::RectTransform& RectOf(GameObject& o) { return *o.GetComponent<ui::RectTransform>(); }

/// A child placed by its anchors (fractions) with insets in units.
GameObject& Place(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {},
                  Vec2 offsetMax = {}) {
    GameObject& o = ui::CreateUiObject(parent, name);
    auto& rect = RectOf(o);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return o;
}

/// A child of a fixed size, pinned at `anchor` of its parent (pivot the same point).
GameObject& Pin(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position = {}) {
    GameObject& o = ui::CreateUiObject(parent, name);
    auto& rect = RectOf(o);
    rect.SetAnchors(anchor, anchor);
    // With the pivot on the anchor the child grows inward from that point. At the top left corner
    // {0, 1}, a margin is therefore a positive x and a negative y.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

using scene::Fill;

ui::Text& Label(GameObject& o, const std::string& text, float size, engine::Color c, ui::TextAnchor align) {
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(c);
    label.SetAlignment(align);
    // Texts ignore taps, so a tap on a label reaches what lies behind it.
    label.SetRaycastTarget(false);
    return label;
}

// The root carries size, tap area and card data, and the content holds everything visible. The
// frame stays null until a builder sets it.
struct Parts {
    GameObject* root = nullptr;
    GameObject* content = nullptr;
    GameObject* frame = nullptr;
};

Parts MakeShell(GameObject& parent, Vec2 size) {
    Parts p;
    p.root = &ui::CreateUiObject(parent, "Card");
    RectOf(*p.root).SetSizeDelta(size);
    // The preferred size repeats the rect's size, so a parent layout that assigns sizes can keep
    // the card at its own.
    auto& layout = p.root->AddComponent<ui::LayoutElement>();
    layout.PreferredWidth = size.x;
    layout.PreferredHeight = size.y;
    Fill(*p.root, color::CLEAR, true);  // the whole card takes the tap
    // Must stay the root's first child: ModAllData::ShowAtOnce activates child 0 to make the card
    // visible.
    p.content = &ui::CreateStretched(*p.root, "Content");
    Fill(ui::CreateStretched(*p.content, "Background"), color::SURFACE_RAISED);
    return p;
}

/// Icon and the transparent second image inside the frame.
ui::RawImage& AddIcon(GameObject& frame) {
    Fill(frame, color::SURFACE);
    auto& icon = ui::CreateStretched(frame, "Icon").AddComponent<ui::RawImage>();
    icon.SetRaycastTarget(false);
    Fill(ui::CreateStretched(frame, "IconImage"), color::CLEAR);
    return icon;
}

/// The skin's front view from its 64 x 64 skin file: a 16 x 32 figure of six regions.
void AddSkinFrontView(GameObject& frame, ModAllData& data) {
    Fill(frame, color::SURFACE);
    // Fit a 1:2 figure into the frame, centred.
    const Vec2 frameSize = RectOf(frame).Size();
    // The height is limited by the frame's height or by twice its width, less an 8% margin. A
    // frame of 60 x 150 gives min(150, 120) * 0.92 = 110.4, so the figure is 55.2 x 110.4.
    const float h = std::min(frameSize.y, frameSize.x * 2) * 0.92f;
    GameObject& figure = Pin(frame, "SkinView", {0.5f, 0.5f}, {h / 2, h});
    struct Region {
        const char* name;
        float x, y, w, h;        // in the figure, 16 x 32, from the top left
        float sx, sy;            // in the skin image, from the top left
    };
    // The figure faces the viewer, so its right arm and leg are on the left of the picture, at x =
    // 0 and x = 4.
    static constexpr Region REGIONS[] = {
        {"Head", 4, 0, 8, 8, 8, 8},         {"Body", 4, 8, 8, 12, 20, 20},
        {"ArmRight", 0, 8, 4, 12, 44, 20},  {"ArmLeft", 12, 8, 4, 12, 36, 52},
        {"LegRight", 4, 20, 4, 12, 4, 20},  {"LegLeft", 8, 20, 4, 12, 20, 52},
    };
    bool first = true;
    for (const Region& r : REGIONS) {
        // Regions count down from the top while anchors count up from the bottom. The head (4, 0,
        // 8, 8) spans 0.25 to 0.75 across and 0.75 to 1 up.
        GameObject& part = Place(figure, r.name, {r.x / 16, 1 - (r.y + r.h) / 32}, {(r.x + r.w) / 16, 1 - r.y / 32});
        auto& raw = part.AddComponent<ui::RawImage>();
        raw.SetRaycastTarget(false);
        // Starts fully transparent, so no blank blocks show before the skin is there.
        raw.SetColor({1, 1, 1, 0});
        // Texture rows run from the bottom of the picture.
        raw.SetUvRect({r.sx / 64, (64 - r.sy - r.h) / 64, r.w / 64, r.h / 64});
        // The first region, the head, serves as the card's main icon, and the other five go into
        // the parts list. All six have to show the same skin file.
        if (first) data.iconRawMod = engine::Ref<ui::RawImage>(&raw);
        else data.iconParts.push_back(engine::Ref<ui::RawImage>(&raw));
        first = false;
    }
    Fill(ui::CreateStretched(frame, "IconImage"), color::CLEAR);
    data.pixelSharpIcon = true;
    data.iconFromSkinFile = true;
}

// The group is returned so that the card can fade or hide the whole indicator at once. It lets
// taps through to the card.
ui::CanvasGroup& AddLoading(GameObject& frame) {
    GameObject& loading = ui::CreateStretched(frame, "Loading");
    auto& group = loading.AddComponent<ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    GameObject& spinner = Pin(loading, "Spinner", {0.5f, 0.5f}, {card::SPINNER, card::SPINNER});
    auto& arc = Fill(spinner, color::ACCENT);
    arc.SetSprite(RingSprite());
    arc.SetType(ui::ImageType::Filled);
    arc.SetFillMethod(ui::FillMethod::Radial360);
    // Leaves a quarter open, because a closed ring would look the same at every angle.
    arc.SetFillAmount(0.75f);
    spinner.AddComponent<LoadingAnimation>().animationTarget = engine::Ref<GameObject>(&spinner);
    return group;
}

GameObject& AddNewBadge(GameObject& parent, Vec2 anchor, Vec2 position) {
    GameObject& badge = Pin(parent, "New", anchor, {card::BADGE_WIDTH, card::BADGE_HEIGHT}, position);
    Fill(badge, color::NEW_BADGE);
    Label(ui::CreateStretched(badge, "Label"), "New", type::CAPTION, color::ON_ACCENT, ui::TextAnchor::MiddleCenter)
        .SetBold(true);
    // Hidden until the card turns it on through its isNew ref.
    badge.SetActive(false);
    return badge;
}

// Two hearts are stacked: the grey one is always there and takes the tap, and the coloured one
// above it is the toggle's checkmark. The toggle sits on their holder.
ui::Toggle& AddHeart(GameObject& parent, Vec2 anchor, Vec2 position) {
    GameObject& holder = Pin(parent, "Favorite", anchor, {card::FAVORITE_TOGGLE, card::FAVORITE_TOGGLE}, position);
    auto& off = Fill(ui::CreateStretched(holder, "Heart"), color::TEXT_DISABLED, true);
    off.SetSprite(HeartSprite());
    GameObject& onObject = ui::CreateStretched(holder, "HeartOn");
    auto& on = Fill(onObject, color::FAVORITE);
    on.SetSprite(HeartSprite());
    // Insets the coloured heart on every side, so a rim of the grey one remains around it.
    RectOf(onObject).Stretch({space::XS, space::XS}, {-space::XS, -space::XS});
    auto& toggle = holder.AddComponent<ui::Toggle>();
    toggle.SetCheckmark(&on);
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

/// The card's own button, on the root whose clear image takes the taps.
ModAllData& Finish(Parts& p, ModAllData& data) {
    data.thisModBtn = engine::Ref<ui::Button>(&p.root->AddComponent<ui::Button>());
    return data;
}

}  // namespace

ModAllData& BuildModCard(GameObject& parent) {
    Parts p = MakeShell(parent, {card::MOD_WIDTH, card::MOD_HEIGHT});
    // Half of the height left over, used as the left margin too. A height of 100 with an icon of
    // 80 would leave 10 above, below and to the left.
    const float inset = (card::MOD_HEIGHT - card::MOD_ICON) / 2;
    p.frame = &Pin(*p.content, "IconFrame", {0, 0.5f}, {card::MOD_ICON, card::MOD_ICON}, {inset, 0});
    ModAllData& data = p.root->AddComponent<ModAllData>();
    data.iconRawMod = engine::Ref<ui::RawImage>(&AddIcon(*p.frame));
    // Found by the name AddIcon gives it and dereferenced unchecked, so the two names must change
    // together.
    data.iconImageMod = engine::Ref<ui::Image>(p.frame->FindChild("IconImage")->GetComponent<ui::Image>());
    data.loadingAnimation = engine::Ref<ui::CanvasGroup>(&AddLoading(*p.frame));
    // Added after the icon and the loading ring, so the badge draws over both.
    data.isNew = engine::Ref<GameObject>(&AddNewBadge(*p.frame, {0, 1}, {space::XS, -space::XS}));

    const float textLeft = inset + card::MOD_ICON + space::M;
    // Negative because it is measured from the right edge: the heart's width, the margin to its
    // right and an equal gap to its left.
    const float textRight = -(card::FAVORITE_TOGGLE + space::M * 2);
    // The name is aligned to the bottom of the upper half and the description to the top of the
    // lower half, so the two meet at the card's middle.
    GameObject& name = Place(*p.content, "Name", {0, 0.5f}, {1, 1}, {textLeft, 0}, {textRight, -space::M});
    data.nameMod = engine::Ref<ui::Text>(&Label(name, "", type::BODY, color::TEXT, ui::TextAnchor::LowerLeft));
    data.nameMod->SetBold(true);
    GameObject& description = Place(*p.content, "Description", {0, 0}, {1, 0.5f}, {textLeft, space::M}, {textRight, -space::XS});
    data.descriptionMod =
        engine::Ref<ui::Text>(&Label(description, "", type::CAPTION, color::TEXT_SECONDARY, ui::TextAnchor::UpperLeft));
    data.descriptionMod->SetWrap(true);
    data.thisToggleFavorite = engine::Ref<ui::Toggle>(&AddHeart(*p.content, {1, 0.5f}, {-space::M, 0}));
    return Finish(p, data);
}

ModAllData& BuildSkinCard(GameObject& parent) {
    Parts p = MakeShell(parent, {card::SKIN_WIDTH, card::SKIN_HEIGHT});
    const float nameBand = type::BODY * 2;
    // The bottom inset keeps the strip under the picture free for the name. The frame has to be
    // placed before the skin view is added, which reads its size.
    p.frame = &Place(*p.content, "IconFrame", {0, 0}, {1, 1}, {space::S, nameBand}, {-space::S, -space::S});
    ModAllData& data = p.root->AddComponent<ModAllData>();
    AddSkinFrontView(*p.frame, data);
    data.loadingAnimation = engine::Ref<ui::CanvasGroup>(&AddLoading(*p.frame));
    data.isNew = engine::Ref<GameObject>(&AddNewBadge(*p.frame, {0, 1}, {space::XS, -space::XS}));
    GameObject& name = Place(*p.content, "Name", {0, 0}, {1, 0}, {space::S, 0}, {-space::S, nameBand});
    data.nameMod = engine::Ref<ui::Text>(&Label(name, "", type::CAPTION, color::TEXT, ui::TextAnchor::MiddleCenter));
    data.thisToggleFavorite = engine::Ref<ui::Toggle>(&AddHeart(*p.content, {1, 1}, {-space::XS, -space::XS}));
    // Gets the picture, the name and two bottom insets: the one the frame starts with, and the
    // small side margin for a card without a name.
    auto& band = p.root->AddComponent<NameBand>();
    band.picture = engine::Ref<GameObject>(p.frame);
    band.name = data.nameMod;
    band.withName = nameBand;
    band.withoutName = space::S;
    return Finish(p, data);
}

// Laid out like the skin card but with smaller margins, and without a heart or a NameBand. The
// favourite ref stays unset, so CardProbe reports isOn as null.
ModAllData& BuildRecommendationCard(GameObject& parent) {
    Parts p = MakeShell(parent, {card::RECOMMENDATION_WIDTH, card::RECOMMENDATION_HEIGHT});
    const float nameBand = type::CAPTION * 2;
    p.frame = &Place(*p.content, "IconFrame", {0, 0}, {1, 1}, {space::XS, nameBand}, {-space::XS, -space::XS});
    ModAllData& data = p.root->AddComponent<ModAllData>();
    AddSkinFrontView(*p.frame, data);
    data.loadingAnimation = engine::Ref<ui::CanvasGroup>(&AddLoading(*p.frame));
    data.isNew = engine::Ref<GameObject>(&AddNewBadge(*p.frame, {0, 1}, {space::XS, -space::XS}));
    GameObject& name = Place(*p.content, "Name", {0, 0}, {1, 0}, {space::XS, 0}, {-space::XS, nameBand});
    data.nameMod = engine::Ref<ui::Text>(&Label(name, "", type::CAPTION, color::TEXT, ui::TextAnchor::MiddleCenter));
    return Finish(p, data);
}

// The picture fills the whole card and there is no name or description, so those refs stay unset.
// The heart is created after the frame and therefore draws over the picture.
ModAllData& BuildWallpaperCard(GameObject& parent) {
    Parts p = MakeShell(parent, {card::WALLPAPER_WIDTH, card::WALLPAPER_HEIGHT});
    p.frame = &ui::CreateStretched(*p.content, "IconFrame");
    ModAllData& data = p.root->AddComponent<ModAllData>();
    data.iconRawMod = engine::Ref<ui::RawImage>(&AddIcon(*p.frame));
    data.iconImageMod = engine::Ref<ui::Image>(p.frame->FindChild("IconImage")->GetComponent<ui::Image>());
    data.loadingAnimation = engine::Ref<ui::CanvasGroup>(&AddLoading(*p.frame));
    data.isNew = engine::Ref<GameObject>(&AddNewBadge(*p.frame, {0, 1}, {space::S, -space::S}));
    data.thisToggleFavorite = engine::Ref<ui::Toggle>(&AddHeart(*p.content, {1, 0}, {-space::S, space::S}));
    return Finish(p, data);
}

}  // namespace app::cards
