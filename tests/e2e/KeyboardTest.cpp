// The keyboard through the real binary: Escape steps back one step from every screen and
// dialog and never leaves unsaved paint without the question; Tab walks the menu and a
// list in reading order and Enter presses; typing on a list opens its search; the
// window's title names the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "SampleCatalogApp.h"

using nlohmann::json;
using testing_support::AppProcess;

namespace {

// Prefix for the menu's tiles; a group's id is appended to "BtnGroup".
const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string MODS_CARDS = "App/Canvas/Panels/ListPanel/Content/ListModsMaps/Viewport/Content/";
const std::string SEARCH_ROW = "App/Canvas/Panels/ListPanel/Content/SearchRow/";
const std::string SAVED = "App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/";
// Panel numbers as the navigation probe reports them.
constexpr int MENU_PANEL = 10, LIST_PANEL = 0, DETAIL_PANEL = 1;

// One app serves the whole suite, so what a test leaves behind reaches the next one. SetUp brings
// the app back to the menu, and tests that paint or search clean up after themselves. Key and Tap
// wait until buttons take presses again, so steps can follow each other directly.
class Keyboard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _suite.Start();
        // Borrowed: _suite owns the process. The pointer is cleared after Stop so that it does not
        // dangle.
        _app = _suite.app.get();
    }
    static void TearDownTestSuite() {
        _suite.Stop();
        _app = nullptr;
    }
    void SetUp() override {
        // Uses the feature under test to get home: from a detail page, one Escape leads to the
        // list and the next to the menu. The limit keeps an Escape that does nothing from looping
        // forever; the assertion then reports it.
        for (int i = 0; i < 4 && Nav()["panel"] != MENU_PANEL; ++i) Key("Escape");
        ASSERT_EQ(Nav()["panel"], MENU_PANEL);
    }

    static json Send(const json& c) { return testing_support::sample::SendOk(*_app, c); }
    static json Nav() { return Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]; }
    static json Search() { return Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["search"]; }
    static std::string Title() { return Send({{"cmd", "inspect"}, {"probe", "window"}})["window"]["title"]; }
    /// Waits out the one-second block a pressed button keeps against double presses.
    static void Settle() {
        // Asks the app whether presses are still blocked instead of waiting a fixed time. It gives
        // up after 200 rounds of 6 frames, 1200 in all.
        for (int i = 0; i < 200 && Nav()["tapBlocked"] == true; ++i) Send({{"cmd", "frames"}, {"n", 6}});
        Send({{"cmd", "idle"}, {"timeout", 10}});
    }
    // Returns the answer to the key press itself, taken before the frames run; later effects have
    // to be read through a probe.
    static json Key(const std::string& key, const std::vector<std::string>& mods = {}) {
        json c = {{"cmd", "key"}, {"key", key}};
        if (!mods.empty()) c["mods"] = mods;
        json answer = Send(c);
        Send({{"cmd", "frames"}, {"n", 2}});
        Settle();
        return answer;
    }
    static void Tap(const std::string& path) {
        Send({{"cmd", "tap"}, {"path", path}});
        Send({{"cmd", "frames"}, {"n", 2}});
        Settle();
    }
    // Sends the tap without SendOk, because a tile out of view refuses it and that is no failure
    // here. The wheel then moves the menu and the tap is tried again, up to six times.
    static void OpenGroup(int id) {
        for (int i = 0; i < 6; ++i) {
            if (_app->Send({{"cmd", "tap"}, {"path", MENU + "BtnGroup" + std::to_string(id)}})["ok"] == true) break;
            Send({{"cmd", "wheel"}, {"path", "App/Canvas/Panels/MenuPanel/Content/Groups"}, {"notches", -1}});
            Send({{"cmd", "frames"}, {"n", 30}});
        }
        Send({{"cmd", "frames"}, {"n", 2}});
        Settle();
    }
    // Left, bottom, width and height, with y growing upwards: the top edge is index 1 plus index
    // 3, and a larger top is higher on the screen.
    static json Rect(const std::string& path) { return Send({{"cmd", "get"}, {"path", path}})["rect"]; }

    static testing_support::sample::SuiteApp _suite;
    static AppProcess* _app;
};

testing_support::sample::SuiteApp Keyboard::_suite;
AppProcess* Keyboard::_app = nullptr;

TEST_F(Keyboard, EscapeGoesBackOneStepFromEveryScreenToTheMenu) {
    struct Case { const char* Name; int Group; int Panel; };
    // Group is the tile to press and Panel the screen it must open. Mods and skins share the list
    // panel, so they have the same number.
    for (const Case c : {Case{"mods", 0, LIST_PANEL}, {"skins", 2, LIST_PANEL}, {"skin maker", 3, 4}, {"servers", 4, 6},
                         {"addon maker", 9, 3}, {"commands", 10, 12}, {"nicknames", 11, 13}, {"help", 12, 11}}) {
        OpenGroup(c.Group);
        ASSERT_EQ(Nav()["panel"], c.Panel) << c.Name;
        Key("Escape");
        EXPECT_EQ(Nav()["panel"], MENU_PANEL) << c.Name;
    }
    Key("Escape");  // the menu is the first step: nothing further back
    EXPECT_EQ(Nav()["panel"], MENU_PANEL);
}

// Builds up the steps one on another and takes them away one Escape at a time, checking after each
// that nothing further back closed with it.
TEST_F(Keyboard, EscapeClosesTheDialogAsNoThenThePageThenSearchThenTheList) {
    OpenGroup(0);
    Tap(MODS_CARDS + "Card[0]");
    ASSERT_EQ(Nav()["panel"], DETAIL_PANEL);
    Tap("App/Canvas/Panels/DetailPanel/Content/ActionBar/BtnAction");
    // Fatal, because with no question open the next Escape would leave the page and the checks
    // after it would describe another step.
    ASSERT_EQ(Send({{"cmd", "get"}, {"path", "App/Canvas/DownloadQuestion"}})["activeInHierarchy"], true);
    Key("Escape");  // the question's No: nothing downloads, the page stays
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", "App/Canvas/DownloadQuestion"}})["activeInHierarchy"], false);
    EXPECT_EQ(Nav()["panel"], DETAIL_PANEL);
    EXPECT_TRUE(Send({{"cmd", "installs"}})["installs"].empty());
    Key("Escape");
    EXPECT_EQ(Nav()["panel"], LIST_PANEL);

    // Search with its field no longer edited: the first Escape closes it whole.
    Send({{"cmd", "text"}, {"text", "zz"}});
    // Ends the editing so that Escape reaches the screen and not the text field; the field's own
    // Escape is covered by the last test.
    Send({{"cmd", "endedit"}, {"path", SEARCH_ROW + "InputFieldSearch"}});
    ASSERT_EQ(Search()["fieldShown"], true);
    Key("Escape");
    const json search = Search();
    EXPECT_EQ(search["fieldShown"], false);
    EXPECT_EQ(search["text"], "");
    EXPECT_EQ(Nav()["panel"], LIST_PANEL);
    Key("Escape");
    EXPECT_EQ(Nav()["panel"], MENU_PANEL);
}

// The star in the title marks unsaved paint, and the dialog number tells which question is open,
// with -1 for none.
TEST_F(Keyboard, EscapeNeverLeavesUnsavedPaintWithoutTheQuestionAndTheQuestionsEscapeIsStay) {
    OpenGroup(3);
    Tap(SAVED + "List/BtnAddNew");
    // Paints an 8 by 8 block in opaque blue, which is enough to make the skin unsaved.
    Send({{"cmd", "paintskin"}, {"x", 8}, {"y", 56}, {"w", 8}, {"h", 8}, {"rgba", {0, 0, 255, 255}}});
    EXPECT_EQ(Title(), "Blockshelf - Skin maker *");
    Key("Escape");
    json skins = Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"];
    EXPECT_EQ(skins["dialog"], 2);  // save before leaving
    EXPECT_EQ(Nav()["panel"], 4);
    Key("Escape");
    skins = Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"];
    EXPECT_EQ(skins["dialog"], -1);
    // Closing the question must not fall through to the saved skins list, which would mean the
    // painting was left.
    EXPECT_EQ(skins["listShown"], false);  // still painting
    EXPECT_EQ(Title(), "Blockshelf - Skin maker *");
    // Ctrl+Q asks the same question instead of quitting; its Escape is Stay again.
    Key("Q", {"ctrl"});
    // That the probe is answered at all also shows the app did not quit.
    EXPECT_EQ(Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"]["dialog"], 2);
    Key("Escape");
    EXPECT_EQ(Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"]["dialog"], -1);
    // Discard, so the next test starts clean.
    Key("Escape");
    // This button leaves without saving, which leads back to the list of saved skins; one more
    // Escape then reaches the menu.
    Tap(SAVED + "SaveDialog/Sheet/BtnCancel");
    Key("Escape");
    EXPECT_EQ(Nav()["panel"], MENU_PANEL);
    EXPECT_EQ(Title(), "Blockshelf");
}

/// Tab `n` times; the focus path after each.
std::vector<std::string> TabThrough(int n, std::function<json(const std::string&)> key) {
    // The key sender is passed in because the fixture's Send is protected and this is a free
    // function. A step that focuses nothing is recorded as an empty string, so the result has n
    // entries in any case.
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
        const json a = key("Tab");
        seen.push_back(a["selected"].is_string() ? a["selected"].get<std::string>() : "");
    }
    return seen;
}

TEST_F(Keyboard, TabWalksTheMenuTilesInReadingOrderAndEnterOpensTheFocusedOne) {
    // Sends the bare key without Key's settling, since moving the focus presses no button.
    const std::vector<std::string> seen = TabThrough(4, [](const std::string& k) { return Send({{"cmd", "key"}, {"key", k}}); });
    std::vector<std::pair<float, float>> places;
    for (const std::string& path : seen) {
        // rfind with position 0 asks whether the path starts with the prefix.
        ASSERT_EQ(path.rfind(MENU + "BtnGroup", 0), 0u) << path;
        const json r = Rect(path);
        places.push_back({r[1].get<float>() + r[3].get<float>(), r[0].get<float>()});  // top edge, left edge
    }
    for (size_t i = 1; i < places.size(); ++i) {
        // Tops less than one unit apart count as the same row, which absorbs rounding. Within a
        // row the left edge must grow; otherwise the next tile must lie lower.
        const bool sameRow = std::abs(places[i].first - places[i - 1].first) < 1;
        EXPECT_TRUE(sameRow ? places[i].second > places[i - 1].second : places[i].first < places[i - 1].first)
            << seen[i - 1] << " then " << seen[i];
    }
    EXPECT_EQ(Nav()["focus"], seen.back());
    // Four Tabs end on seen[3], so one step back is seen[2].
    Key("Tab", {"shift"});
    EXPECT_EQ(Nav()["focus"], seen[2]);
    // Cuts the group's id off the end of the path, for example "4" from ".../BtnGroup4", to check
    // that Enter opened the tile that had the focus.
    const std::string group = seen[2].substr((MENU + "BtnGroup").size());
    Key("Return");
    const json nav = Nav();
    EXPECT_NE(nav["panel"], MENU_PANEL);
    EXPECT_EQ(nav["IDCurrentGroup"], std::stoi(group));
}

TEST_F(Keyboard, TabOnAListGoesFromTheBarsToTheCardsAndTheArrowsGoThroughCards) {
    OpenGroup(0);
    std::vector<std::string> seen = TabThrough(12, [](const std::string& k) { return Send({{"cmd", "key"}, {"key", k}}); });
    // Starts at the size, meaning "none found", so the assertion after the loop catches a walk
    // that never reached a card.
    size_t firstCard = seen.size();
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].rfind(MODS_CARDS, 0) == 0) {
            firstCard = i;
            break;
        }
    ASSERT_LT(firstCard, seen.size()) << "no card reached";
    bool chipBeforeCards = false;
    // The chips count only when they come before the first card, which is what makes the order
    // from bars to cards right.
    for (size_t i = 0; i < firstCard; ++i) chipBeforeCards |= seen[i].find("BtnSubGroup") != std::string::npos;
    EXPECT_TRUE(chipBeforeCards);
    // The cards after the first come in reading order.
    for (size_t i = firstCard + 1; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i].rfind(MODS_CARDS, 0), 0u) << seen[i];
        // Both places are read after the whole walk, so they belong to the same scroll position
        // and can be compared.
        const json a = Rect(seen[i - 1]), b = Rect(seen[i]);
        const float topA = a[1].get<float>() + a[3].get<float>(), topB = b[1].get<float>() + b[3].get<float>();
        EXPECT_TRUE(std::abs(topA - topB) < 1 ? b[0] > a[0] : topB < topA) << seen[i - 1] << " then " << seen[i];
    }
    // Down goes to the card under the focused one (the list scrolls to show it).
    const json before = Rect(seen.back());
    const json down = Send({{"cmd", "key"}, {"key", "Down"}});
    ASSERT_TRUE(down["selected"].is_string());
    ASSERT_NE(down["selected"], seen.back());
    Send({{"cmd", "frames"}, {"n", 2}});
    // Only the left edges are compared: the list may have scrolled, so the heights before and
    // after do not belong together.
    const json after = Rect(down["selected"]);
    EXPECT_NEAR(after[0].get<float>(), before[0].get<float>(), 1);  // same column
    Key("Return");
    EXPECT_EQ(Nav()["panel"], DETAIL_PANEL);
}

TEST_F(Keyboard, TypingOnAListOpensItsSearchWithTheTextAndCtrlFFocusesIt) {
    Send({{"cmd", "text"}, {"text", "c"}});  // on the menu: nothing opens
    EXPECT_EQ(Nav()["panel"], MENU_PANEL);
    OpenGroup(0);
    EXPECT_EQ(Title(), "Blockshelf - Mods");
    ASSERT_EQ(Search()["fieldShown"], false);
    // The letter that opens the search must also land in it. The field has the focus already in
    // this answer, so the "ra" that follows is added and the text becomes "cra".
    json a = Send({{"cmd", "text"}, {"text", "c"}});
    EXPECT_EQ(a["focus"], SEARCH_ROW + "InputFieldSearch");
    Send({{"cmd", "text"}, {"text", "ra"}});
    Send({{"cmd", "frames"}, {"n", 2}});
    json search = Search();
    EXPECT_EQ(search["fieldShown"], true);
    EXPECT_EQ(search["text"], "cra");
    EXPECT_EQ(Nav()["focus"], SEARCH_ROW + "InputFieldSearch");

    Send({{"cmd", "endedit"}, {"path", SEARCH_ROW + "InputFieldSearch"}});
    // Null means nothing has the focus, so the check after Ctrl+F cannot pass on a focus left from
    // the typing.
    EXPECT_EQ(Nav()["focus"], nullptr);
    Key("F", {"ctrl"});
    EXPECT_EQ(Nav()["focus"], SEARCH_ROW + "InputFieldSearch");
    EXPECT_EQ(Search()["text"], "cra");  // Ctrl+F keeps what was searched
    Key("Escape");  // the field's own Escape closes search whole
    EXPECT_EQ(Search()["fieldShown"], false);
}

}  // namespace
