/*
 * Builds the object tree of the picture carousel: a horizontal scroll view for the pages and a row
 * of dots below it. The pages and dots themselves are not made here; the DescriptionImageBuilder
 * gets two functions that make one of each under a given parent. It also gets references to the
 * scroll view, its pointer events and the dot row. Wiring then gives the controller a hook that
 * passes an item to the builder, so the carousel has to be built first.
 */
#include "app/scene/DetailCarousel.h"

#include "app/browse/CarouselWheel.h"
#include "app/browse/DescriptionImageBuilder.h"
#include "app/browse/DetailedImage.h"
#include "app/browse/PointerEvents.h"
#include "app/browse/SceneController.h"
#include "app/catalog/ModContentData.h"
#include "app/look/LoadingAnimation.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObject.h"

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
namespace color = theme::color;
namespace space = theme::space;

constexpr float DOTS_HEIGHT = 56;
constexpr float DOT = 22;
constexpr float SPINNER = 96;

ui::Image& Fill(GameObject& o, engine::Color c, engine::ui::SpriteRef sprite) {
    auto& image = o.AddComponent<ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(c);
    // Pictures and dots take no hits, which leaves the viewport's clear image as the target for
    // wheel and drags.
    image.SetRaycastTarget(false);
    return image;
}

/// One page: a rounded frame with the picture, and a spinner while it loads.
GameObject& MakePage(GameObject& viewport) {
    GameObject& page = ui::CreateStretched(viewport, "Page");
    // The first pair insets the lower left corner and the second the upper right, hence the
    // negative signs. The page ends up L narrower on each side and S shorter at top and bottom.
    RectOf(page).Stretch({space::L, space::S}, {-space::L, -space::S});
    Fill(ui::CreateStretched(page, "Frame"), color::SURFACE_RAISED, theme::RoundedSprite(theme::radius::L));
    GameObject& image = ui::CreateStretched(page, "Image");
    // The picture sits S inside the frame, so the frame shows as a border around it.
    RectOf(image).Stretch({space::S, space::S}, {-space::S, -space::S});
    auto& raw = image.AddComponent<ui::RawImage>();
    raw.SetRaycastTarget(false);
    GameObject& bar = ui::CreateUiObject(page, "LoadingBar");
    RectOf(bar).SetSizeDelta({SPINNER, SPINNER});
    auto& arc = Fill(bar, color::ACCENT, theme::RingSprite());
    arc.SetType(ui::ImageType::Filled);
    arc.SetFillMethod(ui::FillMethod::Radial360);
    // Three quarters of the ring are drawn, because a full ring would look the same at every angle
    // and its turning would not show.
    arc.SetFillAmount(0.75f);
    bar.AddComponent<LoadingAnimation>().animationTarget = engine::Ref<GameObject>(&bar);
    // DetailedImage works on the objects made above, so they are handed over once the picture and
    // the spinner both exist.
    auto& detailed = page.AddComponent<DetailedImage>();
    detailed.imageObject = engine::Ref<GameObject>(&image);
    detailed.loadingBarObject = engine::Ref<GameObject>(&bar);
    detailed.rawImage = engine::Ref<ui::RawImage>(&raw);
    return page;
}

/// One dot: a dim ring, and over it (the second child) the accent dot that lights up.
GameObject& MakeDot(GameObject& holder) {
    GameObject& dot = ui::CreateUiObject(holder, "Dot");
    RectOf(dot).SetSizeDelta({DOT, DOT});
    // Both circles fill the whole dot, so the accent one covers the dim one completely while it is
    // active.
    Fill(ui::CreateStretched(dot, "Back"), color::SURFACE_PRESSED, theme::CircleSprite());
    Fill(ui::CreateStretched(dot, "Light"), color::ACCENT, theme::CircleSprite());
    return dot;
}

}  // namespace

// Reuses the page's "ImageArea" or makes one that fills the content. Call it once for each page,
// since a new "Carousel" is added on each call.
DescriptionImageBuilder& BuildDetailCarousel(GameObject& detailContent) {
    GameObject* area = detailContent.FindChild("ImageArea");
    if (!area) area = &ui::CreateStretched(detailContent, "ImageArea");
    GameObject& carousel = ui::CreateStretched(*area, "Carousel");
    // This is the carousel's own lower edge inside the area. DetailSideBySide reads the same
    // offset to line the carousel up with the action bar.
    RectOf(carousel).SetOffsetMin({0, DescriptionImageBuilder::BOTTOM_OTHERS});

    // The scroll view: its content only carries the position, the pages sit in the viewport.
    GameObject& pages = ui::CreateStretched(carousel, "Pages");
    // Keeps the lowest 56 units of the carousel free for the row of dots.
    RectOf(pages).Stretch({0, DOTS_HEIGHT}, {0, 0});
    GameObject& viewport = ui::CreateStretched(pages, "Viewport");
    // Cuts off what lies outside the viewport, such as a page that is partly swiped away.
    viewport.AddComponent<ui::RectMask>();
    // The hit target of the whole area: the wheel meets CarouselWheel here before the
    // scroll view, presses and drags go on up to the scroll view.
    viewport.AddComponent<ui::Image>().SetColor(color::CLEAR);
    GameObject& content = ui::CreateUiObject(viewport, "Content");
    auto& cr = RectOf(content);
    // The content is pinned to the viewport's left edge at full height with no width of its own,
    // and its pivot on that edge makes its x position the scroll offset.
    cr.SetAnchors({0, 0}, {0, 1});
    cr.SetPivot({0, 0.5f});
    cr.SetSizeDelta({0, 0});
    auto& scroll = pages.AddComponent<ui::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<ui::RectTransform>());
    scroll.SetContent(&cr);
    scroll.Horizontal = true;
    scroll.Vertical = false;
    // On the scroll view itself, so a swipe keeps it pressed until the pointer lifts.
    auto& events = pages.AddComponent<PointerEvents>();

    GameObject& dots = ui::CreateUiObject(carousel, "Dots");
    auto& dr = RectOf(dots);
    // Pinned to the bottom edge at full width, the row fills exactly the strip that "Pages" leaves
    // free.
    dr.SetAnchors({0, 0}, {1, 0});
    dr.SetPivot({0.5f, 0});
    dr.SetSizeDelta({0, DOTS_HEIGHT});
    auto& row = dots.AddComponent<ui::HorizontalLayoutGroup>();
    row.Spacing = space::S;
    row.ChildAlignment = ui::TextAnchor::MiddleCenter;
    // Without forced expansion the dots stay together in the middle, S apart, instead of being
    // spread over the whole width.
    row.ForceExpandWidth = false;
    row.ForceExpandHeight = false;

    auto& builder = carousel.AddComponent<DescriptionImageBuilder>();
    // The builder calls these with the parent for the new object; they capture nothing, so they
    // stay usable after this function has returned.
    builder.pageTemplate = [](GameObject& parent) -> GameObject& { return MakePage(parent); };
    builder.indicatorTemplate = [](GameObject& parent) -> GameObject& { return MakeDot(parent); };
    builder.iconsScroll = engine::Ref<ui::ScrollRect>(&scroll);
    builder.scrollEvents = engine::Ref<PointerEvents>(&events);
    builder.pageIndicatorHolder = engine::Ref<GameObject>(&dots);
    builder.minAnchorSpeed = 300;
    // Added last because it needs the finished builder, and placed on the viewport because that is
    // where the wheel's hits arrive.
    viewport.AddComponent<CarouselWheel>().builder = engine::Ref<DescriptionImageBuilder>(&builder);
    return builder;
}

void WireDetailCarousel(SceneController& controller, DescriptionImageBuilder& builder) {
    engine::Ref<DescriptionImageBuilder> ref(&builder);
    // The hook keeps a Ref and tests it on each call, so it does nothing when the builder is no
    // longer there.
    controller.BuildDetailImages = [ref](ModContentData& item) {
        if (DescriptionImageBuilder* b = ref.Get()) b->Build(item);
    };
}

}  // namespace app::scene
