/*
 * Lays out and drives a paged picture carousel. Build creates the pages and dots, and OnFixedStep
 * then reads the content's x, places each page from it, pulls the content to a page and fades the
 * dots. The pages are children of the viewport, not of the content, so the scroll view moves only
 * the content and ComputeIconTransforms moves the pages. Input only leaves marks for the next
 * step: the pointer sets isPointerOnScreen and StepPage sets _wheelTarget.
 */
#include "app/browse/DescriptionImageBuilder.h"

#include "app/browse/DetailedImage.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/PointerEvents.h"
#include "app/browse/SubGroupFilter.h"
#include "app/catalog/ModContentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace ui = engine::ui;

void DescriptionImageBuilder::OnStart() {
    if (PointerEvents* events = scrollEvents.Get()) {
        engine::Ref<DescriptionImageBuilder> self(this);
        _down = events->OnDown.Subscribe([self](const ui::PointerData&) {
            if (!self) return;
            self->isPointerOnScreen = true;
            self->_wheelTarget = -1;  // a finger takes over from the wheel
        });
        _up = events->OnUp.Subscribe([self](const ui::PointerData&) {
            if (self) self->isPointerOnScreen = false;
        });
    }
}

float DescriptionImageBuilder::CanvasWidth() const {
    // A page is as wide as the carousel's view: the whole canvas on a phone, the
    // carousel's side of the page in a landscape window.
    if (ui::ScrollRect* scroll = iconsScroll.Get())
        if (ui::RectTransform* viewport = scroll->Viewport(); viewport && viewport->Rect().w > 0) return viewport->Rect().w;
    // Used when there is no viewport or its width is still 0. With no canvas either the result is
    // 0, which OnFixedStep ignores and ComputeIconTransforms guards against.
    ui::Canvas* canvas = Owner().GetComponentInParent<ui::Canvas>();
    return canvas ? canvas->Size().x : 0;
}

float DescriptionImageBuilder::ContentX() const {
    ui::ScrollRect* scroll = iconsScroll.Get();
    ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    return content ? content->AnchoredPosition().x : 0;
}

void DescriptionImageBuilder::SetContentX(float x) {
    ui::ScrollRect* scroll = iconsScroll.Get();
    if (ui::RectTransform* content = scroll ? scroll->Content() : nullptr) content->SetAnchoredPosition({x, 0});
}

float DescriptionImageBuilder::StepTime() const { return static_cast<float>(GetScene().Clock().FixedDelta()); }

// Can be called again for another item: old pages and dots are dropped, and the page index, wheel
// target and content position start from zero.
void DescriptionImageBuilder::Build(ModContentData& contentData) {
    screenSize = CanvasWidth();
    iconInstances.clear();
    pageIndicatorInstances.clear();
    iconImages.clear();
    currentPageIndex = 0;
    _wheelTarget = -1;

    ui::RectTransform* carousel = carouselRect ? carouselRect.Get() : Owner().GetComponent<ui::RectTransform>();
    PanelsAndBtns* nav = PanelsAndBtns::Default;
    const bool wallpapers = nav && nav->IDCurrentGroup == groups::WALLPAPERS;
    if (carousel) carousel->SetOffsetMin({0, wallpapers ? BOTTOM_WALLPAPERS : BOTTOM_OTHERS});

    ui::ScrollRect* scroll = iconsScroll.Get();
    ui::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!viewport || !content) return;
    engine::GameObject& view = viewport->Owner();
    // The viewport's first child is the content; everything after it is a page.
    while (view.ChildCount() >= 2) view.GetChild(1).DestroyImmediate();
    content->SetAnchoredPosition({0, 0});
    scroll->StopMovement();

    // An item without the picture array gets one page, an empty array gives none, and 20 pictures
    // give 15 pages.
    int n = contentData.UrlPathIconMultiple ? static_cast<int>(contentData.UrlPathIconMultiple->size()) : 1;
    n = std::clamp(n, 0, MaxCardsCount);
    for (int i = 0; i < n && pageTemplate; ++i) {
        engine::GameObject& page = pageTemplate(view);
        auto images = page.GetComponentsInChildren<DetailedImage>(true);
        // Recorded even when the page has no DetailedImage, so that an index in iconInstances
        // stays the picture's index.
        iconInstances.emplace_back(&page);
        if (images.empty()) continue;
        images.front()->SetImage(contentData, i);
        iconImages[&page] = engine::Ref<DetailedImage>(images.front());
    }
    // Content that is n pages wide gives the scroll view its range: 3 pages of 800 make 2400.
    content->SetSizeOnAxis(0, screenSize * static_cast<float>(n));

    if (engine::GameObject* holder = pageIndicatorHolder.Get()) {
        while (holder->ChildCount() > 0) holder->GetChild(0).DestroyImmediate();
        for (int i = 0; i < n && indicatorTemplate; ++i) {
            engine::GameObject& dot = indicatorTemplate(*holder);
            ui::Image* image = dot.ChildCount() >= 2 ? dot.GetChild(1).GetComponent<ui::Image>() : nullptr;
            // A dot without an image still takes a slot, which keeps dot k paired with page k.
            pageIndicatorInstances.emplace_back(image);
        }
    }
}

float DescriptionImageBuilder::AnimationEase(float a) { return std::clamp(a * a * a, 0.0f, 1.0f); }

// The content moves left for later pages, so the result is zero or negative: x = -1700 with pages
// 800 wide gives -2, the third page.
int DescriptionImageBuilder::NearestPage(float x, float pageWidth) {
    if (pageWidth <= 0) return 0;
    return static_cast<int>(std::nearbyint(x / pageWidth));  // the default rounding mode: halves to even
}

void DescriptionImageBuilder::OnFixedStep() {
    if (iconInstances.empty()) return;
    // The canvas can change width after Build (the detail page's scale match applies a
    // frame later; a desktop window is resized): pages follow, on the same page.
    if (const float width = CanvasWidth(); width > 0 && std::fabs(width - screenSize) > 0.5f) {
        // The position is kept as a fraction of a page, so a resize in mid-swipe doesn't jump: x =
        // -600 at width 400 is -1.5 and becomes -750 at width 500.
        const float page = screenSize > 0 ? ContentX() / screenSize : 0;
        screenSize = width;
        if (ui::ScrollRect* scroll = iconsScroll.Get(); scroll && scroll->Content())
            scroll->Content()->SetSizeOnAxis(0, screenSize * static_cast<float>(iconInstances.size()));
        SetContentX(page * screenSize);
    }
    // Must run before the dots are updated, because it sets the currentPageIndex they fade
    // towards.
    ComputeIconTransforms();
    ui::ScrollRect* scroll = iconsScroll.Get();
    if (!isPointerOnScreen && scroll && std::fabs(scroll->Velocity().x) <= minAnchorSpeed) ComputeContentAnchoring();
    ComputePageIndicatorStates();
}

void DescriptionImageBuilder::ComputeIconTransforms() {
    const float w = screenSize;
    const float x = ContentX();
    currentPageIndex = 0;
    float best = 0;
    for (size_t i = 0; i < iconInstances.size(); ++i) {
        engine::GameObject* page = iconInstances[i].Get();
        if (!page) continue;
        // u is the page's distance from the middle. With w = 800 and x = -600, page 1 has u = 200,
        // a = 0.75 and e of about 0.42, so it is drawn at scale 0.71 and about 116 to the right.
        const float u = w * static_cast<float>(i) + x;
        const float a = w > 0 ? 1 - std::min(std::fabs(u) / w, 1.0f) : 0;
        const float e = AnimationEase(a);
        const float scale = 0.5f + 0.5f * e;
        page->SetLocalScale({scale, scale, scale});
        const float side = u < 0 ? -1.0f : 1.0f;
        if (auto* rect = page->GetComponent<ui::RectTransform>()) rect->SetAnchoredPosition({side * 0.25f * w * (1 - e), 0});
        if (auto it = iconImages.find(page); it != iconImages.end() && it->second)
            if (ui::RawImage* raw = it->second->rawImage.Get()) raw->SetColor({a + 0.5f, a + 0.5f, a + 0.5f, 1});
        // The comparison is strict, so two pages equally far from the middle leave the lower index
        // current.
        if (a > best) {
            best = a;
            currentPageIndex = static_cast<int>(i);
            page->SetAsLastSibling();
        }
    }
    const int c = currentPageIndex;
    // The current page is moved last, so it ends after both neighbours in sibling order. Pages
    // only ever move to the end, which keeps the content as the viewport's first child, as Build
    // expects.
    for (int k : {c - 1, c + 1, c})
        if (k >= 0 && k < static_cast<int>(iconInstances.size()))
            if (engine::GameObject* page = iconInstances[k].Get()) page->SetAsLastSibling();
}

void DescriptionImageBuilder::ComputeContentAnchoring() {
    const float w = screenSize;
    const float x = ContentX();
    const int last = static_cast<int>(iconInstances.size()) - 1;
    int k = NearestPage(x, w);
    // A wheel target overrides the nearest page; otherwise the glide would fall back to the page
    // it is just leaving. It is negated because later pages lie at negative x.
    if (_wheelTarget >= 0) k = -std::min(_wheelTarget, last);
    if (ui::ScrollRect* scroll = iconsScroll.Get()) scroll->SetVelocity({0, 0});
    // Each step covers a fixed share of the remaining way: a step of 0.02 s gives t = 0.1. The
    // clamp keeps a long step from overshooting.
    const float t = std::clamp(5 * StepTime(), 0.0f, 1.0f);
    const float target = static_cast<float>(k) * w;
    SetContentX(x + (target - x) * t);
    // Within half a unit the wheel's request counts as done, and NearestPage holds the same page
    // from then on.
    if (_wheelTarget >= 0 && std::fabs(target - ContentX()) < 0.5f) _wheelTarget = -1;
}

void DescriptionImageBuilder::ComputePageIndicatorStates() {
    if (pageIndicatorInstances.size() < 2) return;
    const float t = std::clamp(5 * StepTime(), 0.0f, 1.0f);
    for (size_t k = 0; k < pageIndicatorInstances.size(); ++k) {
        ui::Image* dot = pageIndicatorInstances[k].Get();
        if (!dot) continue;
        engine::Color c = dot->GetColor();
        const float target = static_cast<int>(k) == currentPageIndex ? 1.0f : 0.0f;
        c.a += (target - c.a) * t;
        dot->SetColor(c);
    }
}

void DescriptionImageBuilder::StepPage(int direction) {
    if (iconInstances.empty() || direction == 0) return;
    // Counting from a pending target lets quick notches add up: three from page 0 ask for page 3,
    // even if the glide has barely begun.
    const int from = _wheelTarget >= 0 ? _wheelTarget : currentPageIndex;
    _wheelTarget = std::clamp(from + (direction > 0 ? 1 : -1), 0, static_cast<int>(iconInstances.size()) - 1);
    // Ends any swipe still running, since OnFixedStep starts the glide only at or below
    // minAnchorSpeed.
    if (ui::ScrollRect* scroll = iconsScroll.Get()) scroll->StopMovement();
}

}  // namespace app
