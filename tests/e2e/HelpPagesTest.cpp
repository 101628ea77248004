// The help and commands pages through the real binary.
#include "PagesSession.h"

namespace {

using nlohmann::json;

// Object paths, in one place for the navigation's layout.
const std::string MENU_GROUPS = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
// The number after BtnGroup is the group's id: 12 opens the help page and 10 the commands page.
const std::string OPEN_HELP = MENU_GROUPS + "BtnGroup12";
const std::string OPEN_COMMANDS = MENU_GROUPS + "BtnGroup10";
const std::string BACK_TO_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string HELP_ROWS = "App/Canvas/Panels/HelpPanel/Content/List/Viewport/Content/";
const std::string COMMANDS_ROWS = "App/Canvas/Panels/CommandsPanel/Content/List/Viewport/Content/";
// Entry(HELP_ROWS, 2) gives the path ending in "Content/Entry[2]"; tests append "/Headline" or
// "/Body" for the parts inside.
std::string Entry(const std::string& rows, int i) { return rows + "Entry[" + std::to_string(i) + "]"; }

// Adds nothing to the session it inherits; it only gives these tests their suite name. Each test
// starts the app itself and ends with Quit, so a bad exit code fails that test.
class HelpPages : public testing_support::PagesSession {};

TEST_F(HelpPages, EntriesOpenOneAtATimeAndCollapseToTheirHeadline) {
    Start();
    Tap(OPEN_HELP);
    Wait(0.1);
    // The one "faq" probe answers for both pages, under "help" and "commands".
    json page = Probe("faq")["help"];
    ASSERT_EQ(page["shown"], true);
    const size_t n = page["entries"].size();
    ASSERT_GE(n, 8u);
    // Separators stand between entries only, so 8 entries have 7.
    EXPECT_EQ(page["separators"], n - 1);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(page["entries"][i]["open"], false);
        // True for the last entry alone.
        EXPECT_EQ(page["entries"][i]["magnetScroll"], i + 1 == n);
        EXPECT_FALSE(page["entries"][i]["body"].get<std::string>().empty());
    }
    const float collapsed = page["entries"][0]["height"];
    EXPECT_GT(collapsed, 0);

    // The height is read twice: 0.1 seconds after the tap it must lie between closed and open,
    // which shows that the entry unfolds gradually, and 0.3 seconds later it is taken as the full
    // height.
    Tap(Entry(HELP_ROWS, 0) + "/Headline");
    Wait(0.1);
    const float midway = Probe("faq")["help"]["entries"][0]["height"];
    Wait(0.3);
    page = Probe("faq")["help"];
    const float open = page["entries"][0]["height"];
    EXPECT_GT(midway, collapsed);
    EXPECT_LT(midway, open);
    EXPECT_EQ(page["entries"][0]["open"], true);
    EXPECT_GT(open, collapsed + 40);

    // Opening a second entry closes the first.
    Tap(Entry(HELP_ROWS, 1) + "/Headline");
    Wait(0.4);
    page = Probe("faq")["help"];
    EXPECT_EQ(page["entries"][0]["open"], false);
    EXPECT_EQ(page["entries"][1]["open"], true);
    EXPECT_FLOAT_EQ(page["entries"][0]["height"].get<float>(), collapsed);

    // Leaving and reopening rebuilds the same entries, all collapsed.
    Tap(BACK_TO_MENU);
    Wait(0.1);
    // Leaving the page removes its entries, so the checks below see newly built ones and not the
    // old ones folded up.
    EXPECT_TRUE(Probe("faq")["help"]["entries"].empty());
    Tap(OPEN_HELP);
    Wait(0.1);
    json again = Probe("faq")["help"];
    ASSERT_EQ(again["entries"].size(), n);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(again["entries"][i]["headline"], page["entries"][i]["headline"]);
        EXPECT_EQ(again["entries"][i]["open"], false);
        EXPECT_FLOAT_EQ(again["entries"][i]["height"].get<float>(), collapsed);
    }
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(HelpPages, AClosedEntryShowsOnlyItsHeadline) {
    Start();
    Tap(OPEN_HELP);
    Wait(0.1);
    // Index 3 of a rect is the height. Entry and headline are measured separately, so a body that
    // still takes up room in a closed entry would show as a difference.
    auto heights = [this](int i) {
        const float entry = Get(Entry(HELP_ROWS, i))["rect"][3];
        const float headline = Get(Entry(HELP_ROWS, i) + "/Headline")["rect"][3];
        return std::pair{entry, headline};
    };
    for (int i = 0; i < 3; ++i) {
        auto [entry, headline] = heights(i);
        EXPECT_NEAR(entry, headline, 0.5f) << "entry " << i;
    }
    // Opened and closed again, it folds back to the headline alone.
    Tap(Entry(HELP_ROWS, 0) + "/Headline");
    Wait(0.4);
    // Proves the first tap really opened the entry; otherwise the check after the second tap would
    // mean little.
    EXPECT_GT(heights(0).first, heights(0).second + 20);
    Tap(Entry(HELP_ROWS, 0) + "/Headline");
    Wait(0.4);
    auto [entry, headline] = heights(0);
    EXPECT_NEAR(entry, headline, 0.5f);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(HelpPages, CommandCopyButtonsCopyTheHeadlineAndTheTitleButtonHidesWhileOpen) {
    Start();
    Tap(OPEN_COMMANDS);
    Wait(0.1);
    json page = Probe("faq")["commands"];
    ASSERT_GE(page["entries"].size(), 20u);
    const std::string third = page["entries"][2]["headline"];

    // The button lies inside the headline, which is itself tappable. The tap must copy and not
    // also open the entry.
    Tap(Entry(COMMANDS_ROWS, 2) + "/Headline/BtnCopyTitle");
    EXPECT_EQ(Clipboard(), third);
    EXPECT_EQ(Probe("faq")["commands"]["entries"][2]["open"], false);  // the copy button took the tap

    // Overwrites the first copy, so the check after the second button cannot pass on what the
    // first one left.
    Send({{"cmd", "clipboard"}, {"set", ""}});
    Tap(Entry(COMMANDS_ROWS, 2) + "/Headline");
    Wait(0.4);
    EXPECT_EQ(Get(Entry(COMMANDS_ROWS, 2) + "/Headline/BtnCopyTitle")["activeSelf"], false);
    Tap(Entry(COMMANDS_ROWS, 2) + "/Body/BtnCopy");
    EXPECT_EQ(Clipboard(), third);
    // One toast for each copy; opening the entry in between adds none.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Copied to clipboard", "Copied to clipboard"}));

    Tap(Entry(COMMANDS_ROWS, 2) + "/Headline");
    Wait(0.4);
    EXPECT_EQ(Get(Entry(COMMANDS_ROWS, 2) + "/Headline/BtnCopyTitle")["activeSelf"], true);
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
