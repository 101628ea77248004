// Navigation through the real binary on the sample catalog, driven as a user would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "SampleCatalogApp.h"

using nlohmann::json;
using testing_support::AppProcess;

namespace {

const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string MENU_SCROLL = "App/Canvas/Panels/MenuPanel/Content/Groups";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string MODS_CARDS = "App/Canvas/Panels/ListPanel/Content/ListModsMaps/Viewport/Content/";
const std::string SKINS_CARDS = "App/Canvas/Panels/ListPanel/Content/ListSkins/Viewport/Content/";

/// One app on the sample catalog for the whole suite; each test starts from the menu.
class Navigation : public ::testing::Test {
protected:
    // One app process serves all the tests of this suite, so what a test leaves behind, such as a
    // marked favourite or the chosen subgroup, is still there for the next one. _suite owns the
    // process; _app is a borrowed pointer to it and is cleared once the suite has stopped.
    static void SetUpTestSuite() {
        _suite.Start();
        _app = _suite.app.get();
    }
    static void TearDownTestSuite() {
        _suite.Stop();
        _app = nullptr;
    }
    void SetUp() override {
        // Panel 10 is the menu, which does not show this button, so the tap is sent only from
        // another panel. A test may end on whatever panel it opened, also at a failed assertion
        // half way. This brings the menu back and undoes nothing else.
        if (Nav()["panel"] != 10) Tap(BTN_MENU);
    }

    // For commands that have to succeed. TapGroup and TapSubGroup call _app->Send directly for
    // their taps, because a refusal is an expected answer there: the button has to be scrolled
    // into view first.
    static json Send(const json& c) { return testing_support::sample::SendOk(*_app, c); }
    // Asks the app anew at each call, so a stored result is a snapshot that later taps do not
    // change.
    static json Nav() { return Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]; }
    /// Taps, then lets the one-second tap blocker run out.
    static json Tap(const std::string& path) {
        // Callers get the tap's answer, not the wait's. Tests that study the block itself send the
        // tap command directly, because the wait below would outlast it.
        json answer = Send({{"cmd", "tap"}, {"path", path}});
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
        return answer;
    }
    /// Taps a menu tile, scrolling the menu until it is in view.
    static void TapGroup(int id) {
        // Up to six tries: a tap that is not answered with ok moves the menu by a drag of 300 and
        // waits a second for the scrolling before the next try. A tile already in view is hit at
        // the first try, without a drag.
        for (int i = 0; i < 6; ++i) {
            json answer = _app->Send({{"cmd", "tap"}, {"path", MENU + "BtnGroup" + std::to_string(id)}});
            if (answer["ok"] == true) break;
            Send({{"cmd", "drag"}, {"path", MENU_SCROLL}, {"dx", 0}, {"dy", 300}, {"frames", 10}});
            Send({{"cmd", "wait"}, {"seconds", 1}});
        }
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
    }
    /// Taps subgroup button k, scrolling the bar until it is in view (towards the end
    /// first, then back: the pills are as wide as their names).
    static json TapSubGroup(int k) {
        json answer;
        for (int i = 0; i < 12; ++i) {
            answer = _app->Send({{"cmd", "tap"}, {"path", SubGroupPath(k)}});
            if (answer["ok"] == true) break;
            // The first six drags go by -200 and the other six by 200, so the bar is moved up to
            // 1200 one way and then the same distance back.
            Send({{"cmd", "drag"}, {"path", "App/Canvas/Panels/ListPanel/Content/SubGroupBar/Scroll"}, {"dx", i < 6 ? -200 : 200}, {"dy", 0}, {"frames", 10}});
            Send({{"cmd", "wait"}, {"seconds", 1}});
        }
        // The function returns a value, so a fatal ASSERT cannot be used here; a button that was
        // never hit is reported with its last answer, and the test goes on.
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
        return answer;
    }
    static json Catalog() { return Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]; }
    // Buttons 0, 1 and 2 are the fixed "All", "New" and "Favorites"; the catalog's named subgroups
    // follow from 3 on, so the named subgroup k has button k + 3.
    static std::string SubGroupPath(int k) {
        return "App/Canvas/Panels/ListPanel/Content/SubGroupBar/Scroll/Viewport/Content/BtnSubGroup[" + std::to_string(k) + "]";
    }

    static testing_support::sample::SuiteApp _suite;
    static AppProcess* _app;
};

// Static members that are not inline need one definition outside the class.
testing_support::sample::SuiteApp Navigation::_suite;
AppProcess* Navigation::_app = nullptr;

// Defined first, so in the default order it sees the state the app starts with, before another
// test has opened a group.
TEST_F(Navigation, StartsOnTheMenuWithoutTheMenuButton) {
    json nav = Nav();
    EXPECT_EQ(nav["panel"], 10);
    EXPECT_EQ(nav["menuButtonShown"], false);
    EXPECT_EQ(nav["IDCurrentGroup"], 0);
}

TEST_F(Navigation, EachGroupOpensItsPanelWithItsTitleAndSelectedButton) {
    struct Case {
        int group, panel;
        const char* title;  // list screen title, for list groups
        int selected;       // selected group button, -1: unchanged by the click
    };
    // The list groups share panel 0 and are told apart by their titles. The button number need not
    // be the group number: group 8, the wallpapers, marks button 5. A null title or a selected of
    // -1 leaves out that check, as for groups that open a page of their own without marking a
    // button.
    const Case cases[] = {
        {0, 0, "Mods", 0},  {1, 0, "Maps", 1},     {2, 0, "Skins", 2},      {6, 0, "Texture packs", 6},
        {7, 0, "Seeds", 7}, {8, 0, "Wallpapers", 5}, {4, 6, nullptr, 4},     {3, 4, nullptr, -1},
        {9, 3, nullptr, -1}, {10, 12, nullptr, -1}, {11, 13, nullptr, -1}, {12, 11, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        TapGroup(c.group);
        json nav = Nav();
        EXPECT_EQ(nav["panel"], c.panel);
        EXPECT_EQ(nav["IDCurrentGroup"], c.group);
        EXPECT_EQ(nav["menuButtonShown"], true);
        if (c.title) {
            EXPECT_EQ(nav["listTitle"], c.title);
        }
        if (c.selected >= 0) {
            EXPECT_EQ(nav["selectedGroupButton"], c.selected);
        }
        // The tiles are on the menu, so the next case can tap its own only after this way back,
        // which also checks that the menu button hides itself again.
        Tap(BTN_MENU);
        EXPECT_EQ(Nav()["panel"], 10);
        EXPECT_EQ(Nav()["menuButtonShown"], false);
    }
}

TEST_F(Navigation, AListGroupShowsTheFixedSubgroupsThenItsOwnAndRebuildsThemOnASecondClick) {
    const json names = Catalog()["ModsListSubGroupNames"];
    json expected = {"All", "New", "Favorites"};
    for (auto& n : names) expected.push_back(n);
    // The second round catches buttons added to the old ones instead of replacing them: with n
    // named subgroups the bar must again hold 3 + n, not 3 + 2n.
    for (int round = 0; round < 2; ++round) {
        TapGroup(0);
        json nav = Nav();
        EXPECT_EQ(nav["subGroupButtons"], expected);
        EXPECT_EQ(nav["IDCurrentSubGroup"], 0);
        EXPECT_EQ(nav["selectedSubGroupButton"], 0);
        EXPECT_EQ(nav["subGroupBarShown"], true);
        EXPECT_EQ(nav["searchButtonShown"], true);
        Tap(BTN_MENU);
    }
    TapGroup(1);  // another group replaces the named buttons
    EXPECT_EQ(Nav()["subGroupButtons"].size(), 3 + Catalog()["MapsListSubGroupNames"].size());
}

TEST_F(Navigation, SubgroupsFilterTheGroupListKeepingItsOrder) {
    TapGroup(0);
    const json all = Nav()["list"];
    ASSERT_GT(all.size(), 0u);
    const json names = Catalog()["ModsListSubGroupNames"];
    size_t total = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        TapSubGroup(static_cast<int>(k) + 3);
        json nav = Nav();
        EXPECT_EQ(nav["IDCurrentSubGroup"], k + 3);
        EXPECT_EQ(nav["selectedSubGroupButton"], k + 3);
        const json part = nav["list"];
        EXPECT_GT(part.size(), 0u) << names[k];
        // A subsequence of the whole list: the filter keeps the order.
        size_t at = 0;
        // The position only moves forward, so an item that stands earlier in the whole list than
        // the one before it is never found. With a whole list of a, b, c and a part of c, a, the
        // search stops at 2 for c, then runs to 3 for a, which is the size, and the check fails.
        for (auto& path : part) {
            while (at < all.size() && all[at] != path) ++at;
            EXPECT_LT(at, all.size()) << path << " out of order or not in the list";
        }
        total += part.size();
    }
    // The sum shows what the order check cannot: a mod left out of the named subgroups makes it
    // too small, and one listed in two of them makes it too large.
    EXPECT_EQ(total, all.size()) << "every mod is in exactly one named subgroup";

    TapSubGroup(1);
    const json fresh = Nav()["list"];
    for (auto& path : fresh) EXPECT_NE(std::find(all.begin(), all.end(), path), all.end());

    // Favourites: exactly the marked item.
    const std::string key = all[1];
    Send({{"cmd", "favorite"}, {"key", key}, {"on", true}});
    TapSubGroup(2);
    EXPECT_EQ(Nav()["list"], json::array({key}));
    // The app is shared with the later tests, and AnEmptyListSaysWhyAndEscapeClosesSearchWhole
    // expects no favourites, so the mark has to be taken off again.
    Send({{"cmd", "favorite"}, {"key", key}, {"on", false}});
}

TEST_F(Navigation, WallpapersMarkButtonFiveHideTheBarAndIgnoreTheSubgroup) {
    TapGroup(0);
    // Leaves a subgroup other than "All" chosen. With subgroup 0 the test could not tell a
    // wallpapers list that ignores the subgroup from one that is filtered by it.
    TapSubGroup(3);
    Tap(BTN_MENU);
    TapGroup(8);
    json nav = Nav();
    EXPECT_EQ(nav["selectedGroupButton"], 5);
    EXPECT_EQ(nav["panel"], 0);
    EXPECT_EQ(nav["subGroupBarShown"], false);
    EXPECT_EQ(nav["searchButtonShown"], false);
    EXPECT_EQ(nav["IDCurrentSubGroup"], 3);  // kept
    EXPECT_EQ(nav["list"].size(), Catalog()["WallpapersList"].size());
}

TEST_F(Navigation, BackFromADetailPageRebuildsTheCurrentSubgroupsList) {
    TapGroup(1);
    TapSubGroup(3);
    const json before = Nav()["list"];
    Tap(MODS_CARDS + "Card[0]");
    // Fatal, because the back button tapped next belongs to the detail page.
    ASSERT_EQ(Nav()["panel"], 1);
    Tap("App/Canvas/Panels/DetailPanel/TitleBar/BtnBack");
    json nav = Nav();
    EXPECT_EQ(nav["panel"], 0);
    EXPECT_EQ(nav["IDCurrentSubGroup"], 3);
    EXPECT_EQ(nav["list"], before);
    EXPECT_FLOAT_EQ(nav["uiScaleMatch"].get<float>(), 0.2f);
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", "App/Canvas/Panels/ListPanel/Content/ListModsMaps"}})["value"][1], 1.0);
}

// Detail pages and the randomizer match the height (1); whichever way the user leaves
// them, the screen after matches the width again as list screens do (0.2).
TEST_F(Navigation, TheScaleMatchIsTheListValueAfterEveryWayOutOfADetailPage) {
    const std::string skinPage = "App/Canvas/Panels/SkinDetailPanel/";
    struct Case {
        const char* way;
        // The lambdas that capture take skinPage by reference; it is declared before the table and
        // so outlives every call.
        std::function<void()> open, leave;
    };
    const Case cases[] = {
        {"a mod's page, its back button", [] { TapGroup(0); Tap(MODS_CARDS + "Card[0]"); },
         [] { Tap("App/Canvas/Panels/DetailPanel/TitleBar/BtnBack"); }},
        {"a mod's page, the menu button", [] { TapGroup(0); Tap(MODS_CARDS + "Card[1]"); }, [] { Tap(BTN_MENU); }},
        {"a skin's page opened from the strip, its back button",
         [&] {
             TapGroup(2);
             Tap(SKINS_CARDS + "Card[0]");
             Tap(skinPage + "Content/RecommendationsBand/Recommendations/Viewport/Content/Card[0]");
         },
         [&] { Tap(skinPage + "TitleBar/BtnBack"); }},
        {"the randomizer, its back button",
         [] { TapGroup(3); Tap("App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/List/BtnRandomizer"); },
         [] { Tap("App/Canvas/Panels/RandomizerPanel/Content/Buttons/BtnBack"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // A back button leads to the screen before, not to the menu, so most cases end away from
        // the tiles that the next one has to tap.
        if (Nav()["panel"] != 10) Tap(BTN_MENU);
        c.open();
        json nav = Nav();
        // Makes sure that one of the pages which match the height is really open; otherwise the
        // check after leaving would prove nothing, as the value might never have changed.
        ASSERT_TRUE(nav["panel"] == 1 || nav["panel"] == 2 || nav["panel"] == 5) << nav["panel"];
        EXPECT_FLOAT_EQ(nav["uiScaleMatch"].get<float>(), 1.0f);
        c.leave();
        EXPECT_FLOAT_EQ(Nav()["uiScaleMatch"].get<float>(), 0.2f);
    }
}

// The strip rebuild destroys the tapped strip card at once; the page's heart still
// belongs to the skin it shows.
TEST_F(Navigation, TheHeartOfASkinOpenedFromTheStripStoresThatSkin) {
    const std::string skinPage = "App/Canvas/Panels/SkinDetailPanel/Content/";
    TapGroup(2);
    Tap(SKINS_CARDS + "Card[0]");
    Tap(skinPage + "RecommendationsBand/Recommendations/Viewport/Content/Card[0]");
    // Read after the tap on the strip, so the key is that of the skin now shown and not that of
    // the card first opened.
    const json current = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["current"];
    const std::string key = current["UrlPathSource"];
    ASSERT_EQ(current["IsFavorites"], false);
    // The second round takes the mark off again, which also leaves the shared app as it was found.
    // Unmarking must remove the stored value: the setting then reads as null, not as 0.
    for (const bool on : {true, false}) {
        Tap(skinPage + "TitleRow/FavoriteHolder/Favorite");
        const json list = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"];
        EXPECT_EQ(list["detail"]["favoriteOn"], on);
        EXPECT_EQ(list["current"]["IsFavorites"], on);
        EXPECT_EQ(Send({{"cmd", "settings"}, {"key", key}})["value"], on ? json(1) : json(nullptr)) << on;
    }
}

// Search and empty lists through the real binary: what is searched, why a list is empty,
// and Escape closing search whole.
TEST_F(Navigation, AnEmptyListSaysWhyAndEscapeClosesSearchWhole) {
    const std::string row = "App/Canvas/Panels/ListPanel/Content/SearchRow/";
    auto list = [] { return Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]; };
    TapGroup(0);
    const size_t all = Nav()["list"].size();
    EXPECT_TRUE(list()["emptyState"].is_null());
    // Button 2 is "Favorites", which is empty here as long as earlier tests have taken their marks
    // off.
    TapSubGroup(2);
    EXPECT_EQ(list()["emptyState"], "Tap the heart on any item to keep it here");
    TapSubGroup(0);
    Tap(row + "BtnOpenSearch");
    EXPECT_EQ(list()["search"]["placeholder"], "Search in Mods");
    Send({{"cmd", "type"}, {"path", row + "InputFieldSearch"}, {"text", "zzzq"}});
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(list()["emptyState"], "Nothing in Mods matches \u201Czzzq\u201D");
    // A single key press has to do it all: hide the field, clear its text, bring back the whole
    // list and show the subgroup bar, each of which is checked below.
    Send({{"cmd", "key"}, {"key", "Escape"}});
    Send({{"cmd", "frames"}, {"n", 2}});
    const json after = list();
    EXPECT_EQ(after["search"]["fieldShown"], false);
    EXPECT_EQ(after["search"]["text"], "");
    EXPECT_TRUE(after["emptyState"].is_null());
    EXPECT_EQ(Nav()["list"].size(), all);
    EXPECT_EQ(Nav()["subGroupBarShown"], true);
}

TEST_F(Navigation, APressedButtonIgnoresPressesForOneSecond) {
    TapGroup(0);
    // Sent without the helper's wait, so the block starts here at 0 s. The press at 0.5 s is
    // ignored, and the one at 0.5 + 0.55 = 1.05 s counts. The ignored press must not renew the
    // block, or the last one would still fall within it.
    json first = Send({{"cmd", "tap"}, {"path", SubGroupPath(1)}});
    EXPECT_FALSE(first["clicked"].is_null());
    EXPECT_EQ(Nav()["tapBlocked"], true);
    Send({{"cmd", "tap"}, {"path", SubGroupPath(0)}});  // another button is not blocked
    EXPECT_EQ(Nav()["IDCurrentSubGroup"], 0);
    Send({{"cmd", "wait"}, {"seconds", 0.5}});
    json again = Send({{"cmd", "tap"}, {"path", SubGroupPath(1)}});
    EXPECT_TRUE(again["clicked"].is_null());
    EXPECT_EQ(Nav()["IDCurrentSubGroup"], 0);
    Send({{"cmd", "wait"}, {"seconds", 0.55}});
    json later = Send({{"cmd", "tap"}, {"path", SubGroupPath(1)}});
    EXPECT_FALSE(later["clicked"].is_null());
    EXPECT_EQ(Nav()["IDCurrentSubGroup"], 1);
}

TEST_F(Navigation, AHiddenScreenNeverKeepsABlockedButton) {
    TapGroup(0);
    Send({{"cmd", "tap"}, {"path", SubGroupPath(1)}});
    EXPECT_EQ(Nav()["tapBlocked"], true);
    // Sent directly as well: after the helper's wait the block would have run out by itself and
    // the check would say nothing about hiding. The menu button, pressed just now and hidden on
    // the menu, must not stay blocked either.
    Send({{"cmd", "tap"}, {"path", BTN_MENU}});
    EXPECT_EQ(Nav()["tapBlocked"], false);
}

}  // namespace
