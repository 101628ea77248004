// The detail page's picture carousel in a small scene: pages and dots per item, the
// pages' look by their distance from the middle, the glide to the nearest page, the
// wheel, and each page's loading.
#include "CardsSupport.h"
#include "UiTestRuntime.h"
#include "app/browse/DescriptionImageBuilder.h"
#include "app/browse/DetailedImage.h"
#include "app/browse/SearchProbes.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ModContentData.h"
#include "app/scene/DetailCarousel.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using app::DescriptionImageBuilder;
using nlohmann::json;

namespace {

constexpr float W = 1080;

class Carousel : public ::testing::Test {
protected:
    void SetUp() override {
        cards_test::ResetCaches();
        engine::GameObject& canvas = Rt.MakeCanvas();
        Content = &engine::ui::CreateStretched(canvas, "Content");
        Builder = &app::scene::BuildDetailCarousel(*Content);
        Rt.Frames(1);
    }
    void TearDown() override { app::TextureCache::ReleaseAll(); }

    app::ModContentData Item(int pictures) {
        app::ModContentData item;
        item.UrlPathIcon = "icons/main";
        if (pictures >= 0) {
            std::vector<std::string_view> paths;
            for (int i = 0; i < pictures; ++i) paths.push_back(Texts.KeepText("pictures/" + std::to_string(i)));
            item.UrlPathIconMultiple = Texts.KeepList(paths);
        }
        return item;
    }
    app::Catalog Texts;  // the items' texts
    json Probe() { return app::CarouselProbe(*Builder); }
    engine::ui::ScrollRect& Scroll() { return *Builder->iconsScroll; }
    void SetX(float x) { Scroll().Content()->SetAnchoredPosition({x, 0}); }
    float X() { return Scroll().Content()->AnchoredPosition().x; }
    /// Two frames at 60 per second: at least one fixed step of 0.02 s.
    void Step() { Rt.Frames(2); }
    void Settle(int frames) { cards_test::SettledFrames(*Rt.Runtime, *Rt.Host, frames); }

    ui_test::UiRuntime Rt;
    engine::GameObject* Content = nullptr;
    DescriptionImageBuilder* Builder = nullptr;
};

TEST_F(Carousel, BuildsOnePagePerPictureUpToFifteenWithOneDotEach) {
    struct Case {
        int pictures;  // -1: no UrlPathIconMultiple
        size_t pages;
        const char* firstPath;
    };
    for (const Case& c : {Case{-1, 1, "icons/main"}, Case{20, 15, "pictures/0"}, Case{0, 0, nullptr}, Case{3, 3, "pictures/0"}}) {
        app::ModContentData item = Item(c.pictures);
        Builder->Build(item);
        Step();
        const json probe = Probe();
        ASSERT_EQ(probe["pages"].size(), c.pages) << c.pictures;
        EXPECT_EQ(probe["dots"].size(), c.pages) << c.pictures;
        // The viewport holds the content and the pages, nothing of an earlier item.
        EXPECT_EQ(Scroll().Viewport()->Owner().ChildCount(), static_cast<int>(c.pages) + 1) << c.pictures;
        EXPECT_FLOAT_EQ(Scroll().Content()->Size().x, W * static_cast<float>(c.pages)) << c.pictures;
        if (c.firstPath) { EXPECT_EQ(probe["pages"][0]["path"], c.firstPath); }
        if (c.pages == 15) { EXPECT_EQ(probe["pages"][14]["path"], "pictures/14"); }
    }
}

TEST_F(Carousel, ASingleDotKeepsItsColourWhileDotsOfSeveralPagesFollowTheCurrentOne) {
    app::ModContentData single = Item(-1);
    Builder->Build(single);
    Rt.Frames(30);
    EXPECT_DOUBLE_EQ(Probe()["dots"][0]["opacity"].get<double>(), 1.0);

    app::ModContentData three = Item(3);
    Builder->Build(three);
    SetX(-W);
    Rt.Frames(120);
    // The dots sit in a row under the pictures, inside the carousel.
    Rt.Ui().UpdateCanvases();
    const auto area = Builder->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const auto first = Builder->pageIndicatorHolder->GetChild(0).GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const auto second = Builder->pageIndicatorHolder->GetChild(1).GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_GT(first.w, 0);
    EXPECT_GT(second.x, first.x + first.w);
    EXPECT_GE(first.y, area.y);
    EXPECT_LE(first.y + first.h, area.y + area.h);
    const json dots = Probe()["dots"];
    EXPECT_EQ(Probe()["currentPageIndex"], 1);
    EXPECT_EQ(dots[1]["highlighted"], true);
    EXPECT_GT(dots[1]["opacity"].get<double>(), 0.99);
    EXPECT_LT(dots[0]["opacity"].get<double>(), 0.01);
    EXPECT_LT(dots[2]["opacity"].get<double>(), 0.01);
}

TEST_F(Carousel, TheCentredPageIsLargeAndBrightAndFarPagesSmallDarkAndTuckedAside) {
    app::ModContentData item = Item(4);
    Builder->Build(item);
    SetX(-W);  // page 1 centred
    Builder->isPointerOnScreen = true;
    Step();
    const json pages = Probe()["pages"];
    const double expected[][3] = {{0.5, -0.25 * W, 0.5}, {1, 0, 1}, {0.5, 0.25 * W, 0.5}, {0.5, 0.25 * W, 0.5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pages[i]["scale"].get<double>(), expected[i][0], 1e-4) << i;
        EXPECT_NEAR(pages[i]["offset"].get<double>(), expected[i][1], 1e-2) << i;
        EXPECT_NEAR(pages[i]["brightness"].get<double>(), expected[i][2], 1e-4) << i;
    }
    // The current page is drawn on top, its neighbours right behind it.
    engine::GameObject& view = Scroll().Viewport()->Owner();
    const int n = view.ChildCount();
    EXPECT_EQ(&view.GetChild(n - 1), Builder->iconInstances[1].Get());
    EXPECT_EQ(&view.GetChild(n - 2), Builder->iconInstances[2].Get());
    EXPECT_EQ(&view.GetChild(n - 3), Builder->iconInstances[0].Get());

    SetX(-0.5f * W);  // halfway: a = 0.5, e = 0.125
    Step();
    const json half = Probe()["pages"];
    EXPECT_NEAR(half[0]["scale"].get<double>(), 0.5625, 1e-4);
    EXPECT_NEAR(half[0]["brightness"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(Probe()["currentPageIndex"], 0);  // a tie keeps the earlier page
}

TEST_F(Carousel, OnceLetGoItGlidesToTheNearestPageWithExactHalvesGoingToTheEvenOne) {
    app::ModContentData item = Item(5);
    struct Case {
        float pages;  // content position in page widths
        float boundary;
    };
    for (const Case& c : {Case{-1.5f, -2}, Case{-2.5f, -2}, Case{-0.5f, 0}, Case{-1.4f, -1}, Case{-2.6f, -3}}) {
        Builder->Build(item);
        SetX(c.pages * W);
        Step();
        const float first = X();
        EXPECT_LT(std::fabs(first - c.boundary * W), std::fabs(c.pages * W - c.boundary * W)) << c.pages;
        Rt.Frames(300);
        EXPECT_NEAR(X(), c.boundary * W, 0.5) << c.pages;
        EXPECT_EQ(Probe()["currentPageIndex"], static_cast<int>(-c.boundary)) << c.pages;
    }
}

TEST_F(Carousel, NoGlideWhileThePointerIsDownOrTheSwipeIsFasterThanTheThreshold) {
    app::ModContentData item = Item(3);
    Builder->Build(item);
    Builder->isPointerOnScreen = true;
    SetX(-0.7f * W);
    Rt.Frames(30);
    EXPECT_FLOAT_EQ(X(), -0.7f * W);

    // Let go while still fast: the swipe runs on (a glide would stop it at once)...
    Builder->isPointerOnScreen = false;
    Scroll().SetVelocity({-(Builder->minAnchorSpeed + 200), 0});
    Step();
    EXPECT_LT(Scroll().Velocity().x, -Builder->minAnchorSpeed);
    EXPECT_LT(X(), -0.7f * W);
    // ...until inertia has slowed it to the threshold; then it glides to page 1.
    Rt.Frames(300);
    EXPECT_EQ(Scroll().Velocity().x, 0);
    EXPECT_NEAR(X(), -W, 0.5);
}

TEST_F(Carousel, TheWheelTurnsOnePageANotch) {
    app::ModContentData item = Item(3);
    Builder->Build(item);
    Rt.Ui().UpdateCanvases();
    const auto r = Scroll().Viewport()->ScreenRect();
    const engine::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
    Rt.Events().Scroll(middle, {0, -1});
    Rt.Frames(200);
    EXPECT_NEAR(X(), -W, 0.5);
    Rt.Events().Scroll(middle, {0, -1});
    Rt.Events().Scroll(middle, {0, -1});  // past the last page: stays on it
    Rt.Frames(300);
    EXPECT_NEAR(X(), -2 * W, 0.5);
    Rt.Events().Scroll(middle, {0, 1});
    Rt.Frames(200);
    EXPECT_NEAR(X(), -W, 0.5);
}

TEST_F(Carousel, PagesShowCachedAndLocalPicturesAndKeepTheLoadingBarForBrokenOrMissingOnes) {
    engine::Files::CreateDirectory(app::Local::Path() + "pictures");
    cards_test::WriteIcon("pictures/0");
    cards_test::WriteReady("pictures/1", 10, 64, 64);  // too short: broken
    // pictures/2 is missing and nothing downloads it
    app::ModContentData item = Item(3);
    Builder->Build(item);
    Settle(10);
    json pages = Probe()["pages"];
    EXPECT_EQ(pages[0]["state"], "shown");
    EXPECT_EQ(pages[1]["state"], "failed");
    EXPECT_EQ(pages[2]["state"], "loading");
    auto page = [&](int i) { return Builder->iconImages.at(Builder->iconInstances[i].Get()); };
    EXPECT_TRUE(page(0)->imageObject->ActiveSelf());
    EXPECT_FALSE(page(0)->loadingBarObject->ActiveSelf());
    EXPECT_TRUE(page(1)->loadingBarObject->ActiveSelf());
    EXPECT_TRUE(page(2)->loadingBarObject->ActiveSelf());
    EXPECT_TRUE(item.GetLoadingState("pictures/2"));

    // The missing picture lands later: the waiting page shows it.
    cards_test::WriteIcon("pictures/2");
    Settle(10);
    EXPECT_EQ(Probe()["pages"][2]["state"], "shown");
    EXPECT_TRUE(page(2)->rawImage->GetTexture());

    // A rebuild takes cached pictures at once.
    Builder->Build(item);
    EXPECT_EQ(Probe()["pages"][0]["state"], "shown");
    EXPECT_EQ(Probe()["pages"][2]["state"], "shown");
}

}  // namespace
