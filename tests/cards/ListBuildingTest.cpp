// The list builder on the real runtime and virtual clock: cards a frame at a time in
// batches that wait for the user's scrolling, the recommendation strip of a skin's page,
// and favourites (the favourites filter, the wallpaper key, the stored marks).
#include "CardsSupport.h"
#include "UiTestRuntime.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/ModContentData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using app::ModAllData;
using app::ModContentData;
using app::SceneController;

namespace {

// Height of the scroll views in UI units. The scrolling tests use it again to work out where a
// card comes into view.
constexpr float VIEW_HEIGHT = 1000;

// Builds by hand the scene the list builder expects: two vertical lists, a strip, card templates,
// two detail hearts and the panel navigation. InitListAll on C starts a build, frames carry it on,
// and the finished cards are read back from Nav->CurrentListModData.
class ListBuilding : public ::testing::Test {
protected:
    ui_test::UiRuntime Rt;
    SceneController* C = nullptr;
    app::PanelsAndBtns* Nav = nullptr;
    engine::ui::ScrollRect* Mods = nullptr;
    engine::ui::ScrollRect* Skins = nullptr;

    void SetUp() override {
        cards_test::ResetCaches();
        auto& canvas = Rt.MakeCanvas();
        auto list = [&](const char* name, bool vertical) -> engine::ui::ScrollRect& {
            auto& s = engine::ui::UiFactory::CreateScrollView(canvas, name, vertical);
            Rt.Rect(s.Owner()).SetSizeDelta({1080, VIEW_HEIGHT});
            return s;
        };
        Mods = &list("Mods", true);
        Skins = &list("Skins", true);
        auto& strip = list("Strip", false);
        C = &Rt.Root().CreateChild("SceneController").AddComponent<SceneController>();
        C->scrollViewModsMaps = engine::Ref<engine::ui::ScrollRect>(Mods);
        C->scrollViewSkins = engine::Ref<engine::ui::ScrollRect>(Skins);
        C->parentCloneMod = engine::Ref<engine::GameObject>(&Mods->Content()->Owner());
        C->parentCloneSkins = engine::Ref<engine::GameObject>(&Skins->Content()->Owner());
        C->parentRecommendationSkins = engine::Ref<engine::GameObject>(&strip.Content()->Owner());
        // Turns a plain card builder into the template signature, which also passes the item; the
        // item is ignored here. The function pointer is captured by value, so the template stays
        // usable after SetUp returns.
        auto from = [](ModAllData& (*build)(engine::GameObject&)) {
            return [build](engine::GameObject& parent, ModContentData&) -> engine::GameObject& { return build(parent).Owner(); };
        };
        C->modMapCardTemplate = from(app::cards::BuildModCard);
        C->skinCardTemplate = from(app::cards::BuildSkinCard);
        C->wallpaperCardTemplate = from(app::cards::BuildWallpaperCard);
        C->recommendationCardTemplate = from(app::cards::BuildRecommendationCard);
        auto& title = engine::ui::UiFactory::CreateLabel(canvas, "Title", "");
        C->textTitleDescriptionMod = engine::Ref<engine::ui::Text>(&title);
        // Puts every heart under a holder of its own, so the two detail toggles do not share a
        // parent.
        auto heart = [&](const char* name) {
            auto& holder = engine::ui::CreateUiObject(canvas, std::string(name) + "Holder");
            return engine::Ref<engine::ui::Toggle>(&engine::ui::UiFactory::CreateToggle(holder, name, ""));
        };
        C->descriptionToggleFavoriteMods = heart("ModsHeart");
        C->descriptionToggleFavoriteSkins = heart("SkinsHeart");

        // Created inactive and switched on once its fields are filled, so code that runs on
        // activation finds the panels and the controller.
        engine::GameObject& navObject = Rt.Root().CreateChild("PanelsAndBtns", false);
        Nav = &navObject.AddComponent<app::PanelsAndBtns>();
        // Three panels, so that the indexes 1 (a mod's page) and 2 (a skin's page) checked by the
        // tests exist.
        for (int i = 0; i < 3; ++i) Nav->screenFrame.panelsById.emplace_back(&Rt.Root().CreateChild("Panel" + std::to_string(i)));
        Nav->controllers.sceneController = engine::Ref<SceneController>(C);
        navObject.SetActive(true);
    }
    void TearDown() override { app::TextureCache::ReleaseAll(); }

    // UrlPathSource is also the settings key of the item's favourite mark: "b" is stored under
    // "files/b". Two items with the same name would therefore share one mark. Without a subGroup
    // that field is left as Create made it.
    ModContentData& Item(app::ItemList& list, const std::string& name, const std::string& subGroup = "") {
        ModContentData& item = C->Items.Create();
        item.Name = C->Items.KeepText(name);
        item.UrlPathSource = C->Items.KeepText("files/" + name);
        if (!subGroup.empty()) item.SubGroup = C->Items.KeepText(subGroup);
        list.push_back(&item);
        return item;
    }
    // Appends to ModsList and returns a copy of it, so a second call in one test would give forty
    // items.
    app::ItemList Mods20() {
        for (int i = 1; i <= 20; ++i) Item(C->Items.ModsList, "mod" + std::to_string(i));
        return C->Items.ModsList;
    }
    // The index must be below Count(), or at() throws. A rebuild destroys the cards, so fetch the
    // reference again after one instead of keeping it.
    ModAllData& Card(size_t i) { return *Nav->CurrentListModData.at(i)->GetComponent<ModAllData>(); }
    size_t Count() const { return Nav->CurrentListModData.size(); }
    void Frames(int n) { cards_test::SettledFrames(*Rt.Runtime, *Rt.Host, n); }
    // Moves the content up by this many units and runs a frame, so that the cards can notice
    // whether they are now on screen.
    void ScrollTo(float units) {
        Rt.Rect(Mods->Content()->Owner()).SetAnchoredPosition({0, units});
        Frames(1);
    }
    // Cards hang below the top of the content at negative y, so the sign is turned: a card at y =
    // -2000 gives 2000, which can be passed on to ScrollTo.
    float TopOf(size_t i) { return -Rt.Rect(Card(i).Owner()).AnchoredPosition().y; }
};

TEST_F(ListBuilding, BuildingAndScrollingAListLogsNoError) {
    // Remembers where the log stands, so lines written by the set-up or by earlier tests are not
    // counted.
    const uint64_t start = engine::Log::NextIndex();
    C->InitListAll(Mods20(), false, false);
    // Each pass runs two frames, one here and one in ScrollTo, and goes 200 units further down, so
    // that waiting batches get to see their first card. The limit of 40 passes keeps a stuck build
    // from looping forever.
    for (int i = 0; i < 40 && Count() < 20; ++i) {
        Frames(1);
        ScrollTo(static_cast<float>(i) * 200);
    }
    ScrollTo(0);
    Frames(10);
    for (const engine::LogLine& line : engine::Log::Since(start))
        EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

// Cards come in batches of eight. Card 9 waits until card 1 has been on screen and card 17 until
// card 9 has, so twenty items arrive as 8, 8 and 4.
TEST_F(ListBuilding, TwentyItemsComeOnePerFrameAndEachBatchWaitsForItsHeadOnScreen) {
    C->InitListAll(Mods20(), false, false);
    EXPECT_EQ(Count(), 0u);  // the first card comes with the next frame
    for (size_t n = 1; n <= 8; ++n) {
        Frames(1);
        EXPECT_EQ(Count(), n);
    }
    // Card 9 waits for card 1's first look at the screen (0.1 s after it was made).
    while (Count() == 8) {
        // Fails the test after two virtual seconds instead of looping forever when card 9 never
        // comes.
        ASSERT_LT(Rt.Runtime->GetScene().Clock().Time(), 2.0);
        // The flag is read before and after the frame, because card 1's look at the screen and the
        // making of card 9 may fall into the same frame.
        const bool firstShown = Card(0).IsShowedOnScreen;
        Frames(1);
        if (Count() == 9) { EXPECT_TRUE(firstShown || Card(0).IsShowedOnScreen); }
    }
    // Half a second is more than cards 10 to 16 need at one a frame, so the count stops at 16
    // because of the wait and not for lack of time.
    Frames(30);
    ASSERT_EQ(Count(), 16u);
    EXPECT_FALSE(Card(8).IsShowedOnScreen);
    // Two more seconds without scrolling show that time alone does not release the batch.
    Frames(120);
    EXPECT_EQ(Count(), 16u) << "card 17 waits while card 9 has not been on screen";
    EXPECT_TRUE(C->ListRoutineRunning());

    // Brings card 9 to the middle of the view: if it lies 2000 units down, the content moves up by
    // 2000 - 500 = 1500.
    ScrollTo(TopOf(8) - VIEW_HEIGHT / 2);
    ASSERT_TRUE(Card(8).IsShowedOnScreen);
    // Four cards are left, so ten frames suffice and also let the routine come to its end.
    Frames(10);
    EXPECT_EQ(Count(), 20u);
    EXPECT_FALSE(C->ListRoutineRunning());
    for (size_t i = 0; i < Count(); ++i) EXPECT_EQ(Card(i).ThisModContentData, C->Items.ModsList[i]);
}

TEST_F(ListBuilding, ADestroyedBatchHeadNoLongerHoldsTheListBack) {
    C->InitListAll(Mods20(), false, false);
    // One card a frame, so the first batch is complete and the next one depends on card 1.
    Frames(8);
    Card(0).Owner().DestroyImmediate();
    Frames(12);
    // A destroyed head can never report that it was seen, so the builder has to treat it as no
    // obstacle. Four new cards are enough to prove that the second batch began.
    EXPECT_GE(Count(), 12u);
}

TEST_F(ListBuilding, StartingAgainHalfWayStopsTheFirstBuildAndAppendsAfterItsCards) {
    const app::ItemList first = Mods20();
    app::ItemList second;
    // These items go into a list of their own and not into ModsList, so the two builds have no
    // item in common.
    for (int i = 0; i < 3; ++i) Item(second, "other" + std::to_string(i));
    C->InitListAll(first, false, false);
    Frames(4);
    C->InitListAll(second, false, false);
    // Long enough for the first build to add the other four cards of its batch if it were still
    // running; the exact count of 4 + 3 = 7 shows that it stopped.
    Frames(60);
    ASSERT_EQ(Count(), 7u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Card(i).ThisModContentData, first[i]);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Card(4 + i).ThisModContentData, second[i]);
}

TEST_F(ListBuilding, AnEmptyListMakesNoCardsButSwitchesTheViews) {
    auto& search = engine::ui::UiFactory::CreateButton(Rt.Root().CreateChild("Bar"), "BtnOpenSearch", "Search");
    Nav->searchBar.btnOpenSearch = engine::Ref<engine::ui::Button>(&search);
    // The second argument selects the skins view and the third marks wallpapers. The search button
    // is shown just when both are false.
    C->InitListAll({}, true, false);
    Frames(3);
    EXPECT_EQ(Count(), 0u);
    EXPECT_TRUE(Skins->Owner().ActiveSelf());
    EXPECT_FALSE(Mods->Owner().ActiveSelf());
    EXPECT_FALSE(search.Owner().ActiveSelf());
    // Checked without running a frame: the views and the search button are switched within the
    // call, and the cards come later.
    C->InitListAll({}, false, false);
    EXPECT_TRUE(Mods->Owner().ActiveSelf());
    EXPECT_TRUE(search.Owner().ActiveSelf());
    C->InitListAll({}, false, true);  // wallpapers have no search
    EXPECT_FALSE(search.Owner().ActiveSelf());
}

TEST_F(ListBuilding, ASkinPageShowsUpToNineOtherSkinsOfItsSubgroupInCatalogOrder) {
    struct Case {
        int inSubgroup;
        size_t shown;
    };
    // A skin alone in its subgroup has nothing to recommend. Of fifteen, the opened one is left
    // out and the remaining fourteen are cut to nine.
    for (const Case c : {Case{1, 0}, Case{15, 9}}) {
        SCOPED_TRACE(c.inSubgroup);
        C->Items.SkinsList.clear();
        // Stands first in the list with a different subgroup, so the strip would show it if the
        // subgroup were ignored. It also moves the skin that gets opened to index 1.
        Item(C->Items.SkinsList, "elsewhere", "other");
        for (int i = 0; i < c.inSubgroup; ++i) Item(C->Items.SkinsList, "skin" + std::to_string(i), "heroes");
        C->InitListAll(C->Items.SkinsList, true, false);
        Frames(10);
        ModAllData& opened = *Nav->CurrentListModData.at(1)->GetComponent<ModAllData>();
        opened.thisModBtn->Invoke();
        EXPECT_EQ(C->CurrentModContentData, C->Items.SkinsList[1]);
        EXPECT_EQ(Nav->ShownPanel(), 2);
        // Twelve frames leave room for nine strip cards and a few spare ones.
        Frames(12);
        ASSERT_EQ(C->TempListRecommendation.size(), c.shown);
        // Strip entry i is catalog entry i + 2, past the skin of the other subgroup and the opened
        // one.
        for (size_t i = 0; i < c.shown; ++i)
            EXPECT_EQ(C->TempListRecommendation[i]->GetComponent<ModAllData>()->ThisModContentData, C->Items.SkinsList[i + 2]);
        // Empties the list, since a new build appends to what is there and index 1 would otherwise
        // still be a card of the previous case.
        Nav->ClearMainList();
    }
}

TEST_F(ListBuilding, AFavouriteSwitchedOffUnderTheFavouritesFilterLeavesTheRebuiltList) {
    ModContentData& a = Item(C->Items.ModsList, "a");
    ModContentData& b = Item(C->Items.ModsList, "b");
    Item(C->Items.ModsList, "c");
    ModContentData& d = Item(C->Items.ModsList, "d");
    // Sets the marks on the items directly, without the settings store; the filter goes by the
    // item.
    for (ModContentData* item : {&a, &b, &d}) item->IsFavorites = true;
    // The group has to be chosen first: the sub-group click builds its list from the current
    // group, here the mods. Sub-group 2 is the favourites filter.
    Nav->IDCurrentGroup = 0;
    Nav->OnSubGroupClicked(2);
    Frames(5);
    ASSERT_EQ(Count(), 3u);
    ASSERT_TRUE(Card(1).thisToggleFavorite->IsOn());

    Card(1).thisToggleFavorite->SetIsOn(false);  // as a tap on b's heart
    EXPECT_FALSE(b.IsFavorites);
    // The default is 0, so a removed key and a stored 0 both count as off.
    EXPECT_EQ(Rt.Runtime->Settings().GetInt("files/b", 0), 0);
    // The change rebuilds the whole list, so cards fetched earlier are gone and the two that are
    // left arrive one a frame again.
    Frames(5);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(Card(0).ThisModContentData, &a);
    EXPECT_EQ(Card(1).ThisModContentData, &d);
}

TEST_F(ListBuilding, AWallpapersFavouriteIsStoredUnderItsImagePathAndReadBackAfterARestart) {
    ModContentData& wallpaper = Item(C->Items.WallpapersList, "w");
    // Changes the settings key of the mark from UrlPathSource to UrlPathIcon. Item has also set
    // the source path files/w, which lets the test show that nothing is stored there.
    wallpaper.IsWallpapers = true;
    wallpaper.UrlPathIcon = "wallpapers/w.jpg";
    engine::SettingsStore& store = Rt.Runtime->Settings();
    const std::string file = app::Local::Path() + "settings.json";
    // Ties the store to a file before the mark changes, so that Save has somewhere to write.
    store.Open(file);
    C->InitListAll(C->Items.WallpapersList, false, true);
    Frames(3);
    ASSERT_EQ(Count(), 1u);
    Card(0).thisToggleFavorite->SetIsOn(true);
    EXPECT_EQ(store.GetInt("wallpapers/w.jpg", 0), 1);
    EXPECT_FALSE(store.HasKey("files/w"));

    // The next run reads the mark from the saved store.
    store.Save();
    // A second store on the same file and a newly made item share no memory with the first run, so
    // the mark can come from the file alone.
    const engine::SettingsStore next(file);
    ModContentData fresh;
    fresh.IsWallpapers = true;
    fresh.UrlPathIcon = "wallpapers/w.jpg";
    fresh.UrlPathSource = "files/w";
    app::Favorites::Read(next, fresh);
    EXPECT_TRUE(fresh.IsFavorites);
}

TEST_F(ListBuilding, TheDetailPagesHeartStartsInTheItemsStateAndDrivesTheSameRecord) {
    ModContentData& mod = Item(C->Items.ModsList, "m");
    mod.IsFavorites = true;
    C->InitListAll(C->Items.ModsList, false, false);
    Frames(3);
    Card(0).thisModBtn->Invoke();
    EXPECT_EQ(Nav->ShownPanel(), 1);
    EXPECT_EQ(C->textTitleDescriptionMod->GetText(), "m");
    engine::ui::Toggle& heart = *C->descriptionToggleFavoriteMods;
    EXPECT_TRUE(heart.IsOn());
    // Setting the toggle also runs its change handler, which writes to the item that the page
    // shows.
    heart.SetIsOn(false);
    EXPECT_FALSE(mod.IsFavorites);
    EXPECT_TRUE(Card(0).thisToggleFavorite->IsOn()) << "the card's heart is a separate control";
    EXPECT_FALSE(C->OneClickContent);
}

}  // namespace

namespace {

// The detail page's heart after the card that opened the page is gone: the strip rebuild
// destroys a tapped strip card at once, a Favorites rebuild destroys the list's cards.
TEST_F(ListBuilding, TheDetailPagesHeartStoresItsItemWhateverBecameOfTheCard) {
    engine::SettingsStore& store = Rt.Runtime->Settings();
    // Reads the settings store and not the item, so a mark that changed in memory without being
    // saved is noticed.
    auto stored = [&](const ModContentData& item) { return store.GetInt(item.UrlPathSource.Copy(), 0); };  // none reads as off

    {
        SCOPED_TRACE("a skin opened from the recommendation strip");
        // Four skins in one subgroup: opening the first leaves three for the strip.
        for (int i = 0; i < 4; ++i) Item(C->Items.SkinsList, "skin" + std::to_string(i), "heroes");
        Nav->IDCurrentGroup = 2;
        C->InitListAll(C->Items.SkinsList, true, false);
        Frames(6);
        Card(0).thisModBtn->Invoke();
        Frames(6);
        ASSERT_EQ(C->TempListRecommendation.size(), 3u);
        // A Ref turns false when its object is destroyed, which lets the test look at the card
        // after the tap. A plain pointer would dangle.
        engine::Ref<engine::GameObject> tapped = C->TempListRecommendation[1];
        // The item belongs to the catalog and not to the card, so this reference stays valid when
        // the card goes.
        ModContentData& opened = *tapped->GetComponent<ModAllData>()->ThisModContentData;
        tapped->GetComponent<ModAllData>()->thisModBtn->Invoke();
        ASSERT_FALSE(tapped) << "the strip rebuild destroys the tapped card";
        ASSERT_EQ(C->CurrentModContentData, &opened);
        ASSERT_FALSE(opened.IsFavorites);
        // The card that opened this page no longer exists, so the heart has to reach the item
        // without going through it.
        C->descriptionToggleFavoriteSkins->SetIsOn(true);
        EXPECT_TRUE(opened.IsFavorites);
        EXPECT_EQ(stored(opened), 1);
        // The next block counts its cards from zero, so the skins must leave the list first.
        Nav->ClearMainList();
    }
    {
        SCOPED_TRACE("a second change under the Favorites filter");
        ModContentData& a = Item(C->Items.ModsList, "a");
        ModContentData& b = Item(C->Items.ModsList, "b");
        a.IsFavorites = b.IsFavorites = true;
        Nav->IDCurrentGroup = 0;
        Nav->OnSubGroupClicked(2);
        Frames(4);
        ASSERT_EQ(Count(), 2u);
        Card(0).thisModBtn->Invoke();
        // This toggle belongs to the detail page and not to a card, so it survives both rebuilds
        // below.
        engine::ui::Toggle& heart = *C->descriptionToggleFavoriteMods;
        heart.SetIsOn(false);  // rebuilds the list without a: its card is gone
        EXPECT_FALSE(a.IsFavorites);
        EXPECT_EQ(stored(a), 0);
        // The second change is the telling one: the list was already rebuilt without a's card, and
        // the heart must still write to a and bring it back into the list.
        heart.SetIsOn(true);
        EXPECT_TRUE(a.IsFavorites);
        EXPECT_EQ(stored(a), 1);
        Frames(4);
        EXPECT_EQ(Count(), 2u) << "the list shows a again";
    }
}

}  // namespace
