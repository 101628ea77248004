// The content card in a scroll view on the real runtime and virtual clock: visibility,
// icon loading from the local copy, the delayed release and sharing of one texture.
#include "CardsSupport.h"
#include "UiTestRuntime.h"
#include "app/cards/CardProbe.h"
#include "app/catalog/Catalog.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/ModContentData.h"
#include "app/textures/TexturesProbe.h"
#include "engine/gfx/TextureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/gfx/Fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

using app::ModAllData;
using app::TextureCache;
using engine::Ref;
using engine::Texture;

namespace {

constexpr float VIEW_HEIGHT = 1000;
constexpr float STEP = 260 + 20;  // card height and spacing

// A vertical list of cards with the records behind them. The scene owns the cards, Items owns the
// records and Texts the strings they refer to, while Cards and Scroll only point into the scene.
struct CardList : ::testing::Test {
    ui_test::UiRuntime Rt;
    engine::ui::ScrollRect* Scroll = nullptr;
    // Held by pointer because each card keeps the raw address of its record, which must not change
    // when the vector grows.
    std::vector<std::unique_ptr<app::ModContentData>> Items;
    app::Catalog Texts;  // the items' texts
    std::vector<ModAllData*> Cards;

    // The caches are shared by the whole process, so they are reset before anything else to keep
    // an earlier test's icons out of this one.
    void SetUp() override {
        cards_test::ResetCaches();
        engine::Files::CreateDirectory(app::Local::Path() + "icons");
        auto& canvas = Rt.MakeCanvas();
        Scroll = &engine::ui::UiFactory::CreateScrollView(canvas, "List", true);
        Rt.Rect(Scroll->Owner()).SetSizeDelta({1080, VIEW_HEIGHT});
    }
    // Runs before the fixture's members are destroyed, so the textures are released while the
    // runtime still exists.
    void TearDown() override { TextureCache::ReleaseAll(); }

    // Builds a record and its card, then starts the image load. The record has to be attached
    // before InitMod, which reads it. The name takes its number from the count before the push, so
    // the first card is "Item 0".
    ModAllData& Add(const std::string& icon, bool wallpaper = false) {
        auto item = std::make_unique<app::ModContentData>();
        item->Name = Texts.KeepText("Item " + std::to_string(Items.size()));
        item->UrlPathIcon = Texts.KeepText(icon);
        item->IsWallpapers = wallpaper;
        engine::GameObject& parent = Scroll->Content()->Owner();
        ModAllData& card = wallpaper ? app::cards::BuildWallpaperCard(parent) : app::cards::BuildModCard(parent);
        card.ThisModContentData = item.get();
        card.InitMod();
        card.TrySetImage();
        // Moving the unique_ptr hands over ownership without moving the record, so the address the
        // card already holds stays valid.
        Items.push_back(std::move(item));
        Cards.push_back(&card);
        return card;
    }
    /// Scrolls the content so that `units` of it lie above the viewport's top.
    void ScrollTo(float units) {
        // A positive y moves the content up. The frame settled afterwards lets the cards notice
        // that they entered or left the view.
        Rt.Rect(Scroll->Content()->Owner()).SetAnchoredPosition({0, units});
        Settle(1);
    }
    void Settle(int frames) { cards_test::SettledFrames(*Rt.Runtime, *Rt.Host, frames); }
    void SettleSeconds(double s) { cards_test::SettledSeconds(*Rt.Runtime, *Rt.Host, s); }
    // Reads the texture from the card's image and not from the cache, so a test can check that
    // both are the same one.
    Ref<Texture> Shown(ModAllData& card) { return card.iconRawMod->GetTexture(); }
};

TEST_F(CardList, ACardThatLeavesAndReturnsWithinFiveSecondsKeepsItsTextureAndLoadsNothing) {
    for (int i = 0; i < 12; ++i) {
        cards_test::WriteIcon("icons/" + std::to_string(i));
        Add("icons/" + std::to_string(i));
    }
    Settle(30);
    ModAllData& first = *Cards[0];
    ASSERT_TRUE(first.IsShowedOnScreen);
    ASSERT_TRUE(first.IconLoaded);
    // Card 4 starts 4 * 280 = 1120 units below the top of card 0, beyond the 1000-unit view, so it
    // must not have loaded anything.
    EXPECT_FALSE(Cards[4]->IsShowedOnScreen);
    EXPECT_FALSE(Cards[4]->IconLoaded);
    EXPECT_FALSE(Cards[4]->Owner().GetChild(0).ActiveSelf());  // content hidden off screen
    // This Ref does not keep the texture alive. It turns false once the texture is destroyed,
    // which is how the checks below see the release.
    const Ref<Texture> texture = TextureCache::Get("icons/0");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(Shown(first) == texture);

    ScrollTo(STEP * 6);
    EXPECT_FALSE(first.IsShowedOnScreen);
    SettleSeconds(3);
    // Taken after the cards further down have had three seconds to load, so an equal count after
    // the return means that nothing was loaded or freed in between.
    const size_t live = engine::TextureRegistry::LiveCount();
    ScrollTo(0);
    Settle(30);
    EXPECT_TRUE(first.IconLoaded);
    EXPECT_TRUE(TextureCache::Get("icons/0") == texture);
    EXPECT_EQ(engine::TextureRegistry::LiveCount(), live);  // nothing loaded again
    // By now about 8.7 s have passed since the card first left, well past the five seconds at
    // which the first release would have struck.
    SettleSeconds(5.2);  // the second visit cancelled the first release
    EXPECT_TRUE(texture);

    ScrollTo(STEP * 6);
    // 4.9 s and then 0.2 s more bracket the five-second delay from both sides: still there just
    // before it, gone just after.
    SettleSeconds(4.9);
    EXPECT_TRUE(texture);
    SettleSeconds(0.2);
    EXPECT_FALSE(texture);
    EXPECT_FALSE(TextureCache::Contains("icons/0"));
    EXPECT_FALSE(first.IconLoaded);
    EXPECT_FALSE(Shown(first));
}

TEST_F(CardList, AWallpaperCardLosesItsTextureATenthOfASecondAfterLeaving) {
    engine::Files::CreateDirectory(app::Local::Path() + "wallpapers");
    engine::Files::WriteAllBytes(app::Local::Path() + "wallpapers/w.jpg", gfxtest::Jpeg(72, 128));
    ModAllData& wallpaper = Add("wallpapers/w.jpg", true);
    // No file is written for this path, so these cards take up space without adding a texture.
    for (int i = 0; i < 4; ++i) Add("icons/none");  // room to scroll
    Settle(30);
    ASSERT_TRUE(wallpaper.IconLoaded);
    const Ref<Texture> texture = TextureCache::Get("wallpapers/w.jpg");
    ASSERT_TRUE(texture);

    ScrollTo(900);
    // 0.05 s and then 0.1 s more bracket the delay of a tenth of a second. The five seconds of an
    // ordinary card would fail the second check.
    SettleSeconds(0.05);
    EXPECT_TRUE(texture);
    SettleSeconds(0.1);
    EXPECT_FALSE(texture);
    EXPECT_FALSE(wallpaper.IconLoaded);
}

TEST_F(CardList, AReleaseKeepsATextureThatAnotherCardStillShowsOnScreen) {
    cards_test::WriteIcon("icons/shared");
    // Only cards 0 and 3 use the shared icon, so one can leave the view while the other stays in
    // it.
    for (int i = 0; i < 8; ++i) Add(i == 0 || i == 3 ? "icons/shared" : "icons/none");
    Settle(30);
    ModAllData& leaving = *Cards[0];
    ModAllData& staying = *Cards[3];
    const Ref<Texture> texture = TextureCache::Get("icons/shared");
    ASSERT_TRUE(texture && staying.IconLoaded && leaving.IconLoaded);

    // The content moves up by 290 units. Card 0 is 260 high and is gone completely, while card 3,
    // which began 840 units below it, is now well inside the view.
    ScrollTo(STEP + 10);  // card 0 leaves, card 3 stays
    ASSERT_FALSE(leaving.IsShowedOnScreen);
    ASSERT_TRUE(staying.IsShowedOnScreen);
    // Longer than the five-second delay, so card 0's release has run and has had to decide about
    // the shared texture.
    SettleSeconds(5.2);
    EXPECT_TRUE(texture);
    EXPECT_TRUE(Shown(staying) == texture);
    // The leaving card gives up its own hold even though the texture lives on, so it has to take
    // the icon up again when it returns.
    EXPECT_FALSE(leaving.IconLoaded);

    const size_t live = engine::TextureRegistry::LiveCount();
    ScrollTo(0);
    Settle(30);
    EXPECT_TRUE(leaving.IconLoaded);  // taken up again from the cache
    EXPECT_TRUE(Shown(leaving) == texture);
    // The count is unchanged, so the returning card did not create a second copy of the same
    // picture.
    EXPECT_EQ(engine::TextureRegistry::LiveCount(), live);
}

TEST_F(CardList, VisibilityComparesTheVerticalEdgesInclusively) {
    // The viewport spans 460..1460 on the 1920-pixel screen.
    struct Case {
        float centre, height;
        bool visible;
    };
    // Centres are measured from the middle of the view, whose edges lie at +500 and -500. A card
    // 200 high centred at 600 has its bottom edge exactly at 500 and still counts as visible,
    // while at 700 that edge is at 600 and it does not.
    const Case cases[] = {
        {0, 200, true},       // inside
        {600, 200, true},     // bottom edge on the top of the view
        {-600, 200, true},    // top edge on the bottom of the view
        {0, 1400, false},     // taller than the view, both edges outside
        {700, 200, false},    // above
        {-701, 200, false},   // below
    };
    for (const Case& c : cases) {
        // Attached to the scroll view itself and not to its content, so the layout of the list
        // cannot move it and the offset is exact.
        engine::GameObject& o = engine::ui::CreateUiObject(Scroll->Owner(), "Probe");
        Rt.Rect(o).SetSizeDelta({100, c.height});
        Rt.Rect(o).SetAnchoredPosition({0, c.centre});
        ModAllData& card = o.AddComponent<ModAllData>();
        EXPECT_EQ(card.IsRectOnScreen(), c.visible) << c.centre << " " << c.height;
        int raised = 0;
        // Subscribed after the first check has already set the state, so the repeated call has
        // nothing new to report.
        engine::Connection watch = card.OnScreenStateChanged.Subscribe([&](bool) { ++raised; });
        card.IsRectOnScreen();
        EXPECT_EQ(raised, 0);  // no change, no event
        o.DestroyImmediate();
    }
}

TEST_F(CardList, TheCardShowsItsItemAndItsWholeIconInItsOwnShape) {
    // The size is that of 4 x 4 blocks of 8 bytes: 128 x 64 pixels are 32 x 16 blocks, or 4096
    // bytes, the lower bound for liveBytes at the end.
    cards_test::WriteReady("icons/wide", 8 * 32 * 16, 128, 64);
    ModAllData& card = Add("icons/wide");
    Items.back()->IsNew = true;
    Items.back()->Description = "A mod";
    // Add has already filled the card from the record, so the fields changed since then appear
    // only after another InitMod.
    card.InitMod();
    Settle(30);
    EXPECT_TRUE(card.isNew->ActiveSelf());
    EXPECT_EQ(card.nameMod->GetText(), "Item 0");
    EXPECT_EQ(card.descriptionMod->GetText(), "A mod");
    ASSERT_TRUE(card.IconLoaded);
    EXPECT_EQ(card.iconRawMod->GetColor().a, 1.0f);  // faded in
    EXPECT_FALSE(card.loadingAnimation->Owner().ActiveSelf());
    // The whole icon, letterboxed in the square frame: never cropped, never stretched.
    const auto uv = card.iconRawMod->UvRect();
    // The full 0 to 1 range means that no part of the picture is cut off. Its shape is kept by the
    // drawn rectangle instead.
    EXPECT_EQ((std::array{uv.x, uv.y, uv.w, uv.h}), (std::array{0.0f, 0.0f, 1.0f, 1.0f}));
    const auto frame = card.iconRawMod->Rect().Rect();
    const auto drawn = card.iconRawMod->DrawnRect(1);
    // The picture is 128 by 64, so it has to be drawn twice as wide as it is high, whatever the
    // shape of the frame.
    EXPECT_FLOAT_EQ(drawn.w, 2 * drawn.h);
    EXPECT_LE(drawn.w, frame.w + 0.01f);

    const nlohmann::json probe = app::CardProbe(card);
    EXPECT_EQ(probe["texture"], "icons/wide");
    EXPECT_EQ(probe["Name"], "Item 0");
    EXPECT_EQ(probe["isOn"], false);
    EXPECT_EQ(probe["IconLoaded"], true);
    EXPECT_EQ(probe["path"], "Canvas/List/Viewport/Content/Card");
    const nlohmann::json textures = app::TexturesProbe();
    EXPECT_EQ(textures["keys"], nlohmann::json::array({"icons/wide"}));
    EXPECT_GE(textures["liveBytes"].get<size_t>(), 4096u);
}

TEST_F(CardList, APixelArtIconIsSharpAtWholeScalesAndALargePictureIsSmoothedInItsOwnShape) {
    struct Case {
        const char* path;
        int width, height;
        bool pixelArt;
    };
    const Case cases[] = {
        {"icons/square", 128, 128, true},
        {"icons/wide", 256, 144, true},  // a carousel picture shown as the icon
        {"icons/large", 512, 256, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        cards_test::WriteReady(c.path, 8 * (c.width / 4) * (c.height / 4), c.width, c.height);
        ModAllData& card = Add(c.path);
        Settle(30);
        ASSERT_TRUE(card.IconLoaded);
        const auto& icon = *card.iconRawMod;
        EXPECT_EQ(icon.Fit(), engine::ui::RawImageFit::Contain);
        EXPECT_EQ(icon.PixelArt(), c.pixelArt);
        const auto frame = icon.Rect().Rect();
        // At a screen scale where the frame (212 units) holds the picture two and a half
        // times, and at one where it holds it less than once.
        for (float pixelsPerUnit : {2.5f * c.width / 212, 0.5f}) {
            const auto drawn = icon.DrawnRect(pixelsPerUnit);
            EXPECT_NEAR(drawn.w / drawn.h, static_cast<float>(c.width) / c.height, 0.01f) << pixelsPerUnit;
            EXPECT_LE(drawn.w, frame.w + 0.01f);
            EXPECT_LE(drawn.h, frame.h + 0.01f);
            const float perPixel = drawn.w * pixelsPerUnit / c.width;
            // Below one screen pixel per picture pixel no whole scale fits the frame, so there
            // only the shape and the bounds are checked.
            if (c.pixelArt && perPixel >= 1) {
                EXPECT_FLOAT_EQ(perPixel, std::round(perPixel)) << pixelsPerUnit;
            }
        }
    }
}

TEST_F(CardList, ASkinCardShowsThePixelSharpFrontViewOfItsSkinFile) {
    // The skin file itself (a 64 x 64 PNG) is shown, uncompressed, not the icon.
    engine::Files::CreateDirectory(app::Local::Path() + "skins");
    const std::vector<uint8_t> skin = gfxtest::PixelArtSkin();
    std::vector<uint8_t> topFirst(skin.size());
    // Turns the picture upside down row by row, 64 pixels of 4 bytes each. The texture's raw data
    // starts with the bottom row and the PNG with the top one, so row 0 goes to row 63. Without
    // this the comparison with RawData below would fail.
    for (int y = 0; y < 64; ++y) std::copy_n(&skin[y * 256], 256, &topFirst[(63 - y) * 256]);
    engine::Files::WriteAllBytes(app::Local::Path() + "skins/s.png", gfxtest::Png(topFirst, 64, 64));
    cards_test::WriteIcon("icons/skin");
    auto item = std::make_unique<app::ModContentData>();
    item->UrlPathIcon = "icons/skin";
    item->UrlPathSource = "skins/s.png";
    item->IsSkin = true;
    // Built by hand because Add makes only mod and wallpaper cards and sets neither a source path
    // nor the skin flag.
    ModAllData& card = app::cards::BuildSkinCard(Scroll->Content()->Owner());
    card.ThisModContentData = item.get();
    card.InitMod();
    for (int i = 0; i < 6; ++i) Add("icons/none");  // room to scroll
    Settle(30);
    ASSERT_TRUE(card.IconLoaded);
    // The icon file does exist, so its absence from the cache proves that the card chose the skin
    // file and did not load both.
    EXPECT_FALSE(TextureCache::Contains("icons/skin"));
    const Ref<Texture> texture = TextureCache::Get("skins/s.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(texture->Filter(), engine::FilterMode::Point);
    EXPECT_EQ(texture->RawData(), skin);  // every pixel as drawn
    ASSERT_EQ(card.iconParts.size(), 5u);
    // The front view is put together from five images that all show parts of the same texture, so
    // each of them must have it and be faded in.
    for (auto& part : card.iconParts) {
        EXPECT_TRUE(part->GetTexture() == texture);
        EXPECT_EQ(part->GetColor().a, 1.0f);
    }
    const auto head = card.iconRawMod->UvRect();  // the face: pixels 8..16 of rows 8..16
    EXPECT_FLOAT_EQ(head.x, 8.0f / 64);
    // Texture coordinates count from the bottom, the skin's rows from the top: the face ends at
    // row 16, and 64 - 16 = 48.
    EXPECT_FLOAT_EQ(head.y, 48.0f / 64);
    EXPECT_FLOAT_EQ(head.w, 8.0f / 64);

    // Off screen for 5 s, the skin file's texture goes like any icon.
    ScrollTo(2000);
    SettleSeconds(5.2);
    EXPECT_FALSE(texture);
}

}  // namespace

namespace {

/// The rule every card follows: an edge of the card lies in the viewport, edges included.
bool Overlaps(engine::GameObject& view, engine::GameObject& card) {
    // Corner 0 gives the lower edge and corner 1 the upper one, for the view as well as for the
    // card.
    const auto v = view.GetComponent<engine::ui::RectTransform>()->WorldCorners();
    const auto c = card.GetComponent<engine::ui::RectTransform>()->WorldCorners();
    auto in = [&](float y) { return v[0].y <= y && y <= v[1].y; };
    // A card that covers the whole view with both edges outside counts as not visible, the same
    // rule as the 1400-unit case above. The cards here are lower than the view, so it does not
    // arise.
    return in(c[0].y) || in(c[1].y);
}

}  // namespace

TEST_F(CardList, AScrollAJumpToTheEndAndAResizeReachExactlyTheCardsThatEnteredOrLeft) {
    constexpr int COUNT = 60;
    std::vector<int> changes(COUNT, 0);
    std::vector<engine::Connection> watches;
    for (int i = 0; i < COUNT; ++i) {
        // An empty icon path, since this test is about visibility alone and needs no pictures.
        ModAllData& card = Add("");
        // The index is captured by value, as the loop variable has moved on by the time an event
        // arrives. The counters are captured by reference and already have their full size.
        watches.push_back(card.OnScreenStateChanged.Subscribe([&changes, i](bool) { ++changes[i]; }));
    }
    Settle(30);
    // Compares each card with a fresh geometric check and with its state before the step: one
    // event if the state differs, none if it does not. A card passed over by a jump must therefore
    // stay silent.
    auto expectExactly = [&](const char* after, const std::vector<bool>& before) {
        int shown = 0;
        for (int i = 0; i < COUNT; ++i) {
            const bool now = Overlaps(Scroll->Owner(), Cards[i]->Owner());
            shown += now;
            EXPECT_EQ(Cards[i]->IsShowedOnScreen, now) << after << ", card " << i;
            EXPECT_EQ(changes[i], now != before[i] ? 1 : 0) << after << ", card " << i;
        }
        // Guards against an empty pass: with no card in view, all the comparisons above could
        // succeed without testing much.
        EXPECT_GT(shown, 0) << after;
        // The counters start from zero for the next step, so each step is judged only by its own
        // events.
        std::fill(changes.begin(), changes.end(), 0);
    };
    auto states = [&] {
        std::vector<bool> s;
        for (ModAllData* card : Cards) s.push_back(card->IsShowedOnScreen);
        return s;
    };
    // Drops the events from the cards' first appearance, which are not part of any step.
    std::fill(changes.begin(), changes.end(), 0);

    std::vector<bool> before = states();
    // 2.5 * 280 = 700 units: cards 0 and 1 are gone, and the top of the view now cuts through card
    // 2, which still counts through its lower edge.
    ScrollTo(STEP * 2.5f);  // a few cards leave at the top, a few come in below
    expectExactly("a scroll", before);

    before = states();
    // The content height less the view height is the furthest scroll position, with the last card
    // at the bottom of the view.
    ScrollTo(Scroll->Content()->Size().y - VIEW_HEIGHT);  // every shown card leaves
    expectExactly("a jump to the end", before);

    before = states();
    ScrollTo(STEP * 30);
    expectExactly("a jump to the middle", before);

    before = states();
    // The scroll position stays as it is and only the view grows, from 1000 to 1700 units, so
    // cards have to notice a change that no scrolling caused.
    Rt.Rect(Scroll->Owner()).SetSizeDelta({1080, VIEW_HEIGHT * 1.7f});  // a taller view
    Settle(1);
    expectExactly("a resize", before);
}
