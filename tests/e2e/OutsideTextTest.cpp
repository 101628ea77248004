// Text from the catalog's servers and names files shown through the real binary: control
// and bidi characters never reach the screen, a flood is cut short, the stored text is
// kept as it came, and a bad entry costs only itself.
#include "PagesSession.h"

namespace {

using nlohmann::json;

const std::string OPEN_SERVERS = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup4";
const std::string FIRST_SERVER_CARD = "App/Canvas/Panels/ServersPanel/Content/List/Viewport/Content/FirstServerCard";
const std::string OPEN_NICKNAMES = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup11";
const std::string GENERATOR = "App/Canvas/Panels/NicknamesPanel/Content/Generator/";

// NUL, ESC with a terminal sequence, a right-to-left override and an isolate.
const std::string HOSTILE = std::string("Ev\xe2\x80\xae" "il\0\x1b[2J\xe2\x81\xa6x", 16);
const std::string HOSTILE_SHOWN = "Evil[2Jx";

class OutsideText : public testing_support::PagesSession {};

TEST_F(OutsideText, ServerTextsShowCleanedAndCutWhileTheListKeepsThemAndSkipsABadEntry) {
    const std::string flood(60000, 'w');  // a longer member leaves the entry out
    const json servers = json::array({
        {{"hbqf7p", HOSTILE}, {"s1-w", flood}, {"u82qygu47g", "play\x07.example.invalid"}, {"cxn", "19132"}},
        7,
        {{"hbqf7p", "Plain"}, {"cxn", "19133"}},
    });
    std::ofstream(AppRoot() + "/servers.json") << servers.dump();
    Start();
    Tap(OPEN_SERVERS);
    Send({{"cmd", "idle"}, {"timeout", 20}});
    Send({{"cmd", "frames"}, {"n", 3}});
    json page = Probe("servers");
    ASSERT_EQ(page["items"].size(), 2u) << page.dump().substr(0, 400);
    EXPECT_EQ(page["items"][0]["Name"], HOSTILE);  // stored as it came
    EXPECT_EQ(page["items"][1]["Name"], "Plain");
    EXPECT_EQ(page["cards"][0]["name"], HOSTILE_SHOWN);
    EXPECT_TRUE(LogHas("servers.json: 1: the entry is not a JSON object; left out"));

    Tap(FIRST_SERVER_CARD);
    Send({{"cmd", "frames"}, {"n", 2}});
    json d = Probe("servers")["description"];
    EXPECT_EQ(d["name"], HOSTILE_SHOWN);
    EXPECT_EQ(d["address"], "play.example.invalid");
    const std::string description = d["description"];
    EXPECT_LT(description.size(), 10000u);
    EXPECT_EQ(description.substr(description.size() - 3), "\xe2\x80\xa6");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(OutsideText, NicknamesShowCleanedCopyAsStoredAndABadEntryCostsOnlyItself) {
    const json names = {{"5mjyev_list", {{"English", json::array({{{"n", HOSTILE}}, json::object(), {{"n", "Plain"}}})},
                                         {"Broken", "not a list"}}}};
    std::ofstream(AppRoot() + "/names.json") << names.dump();
    Start();
    Tap(OPEN_NICKNAMES);
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Probe("nicknames")["generator"]["languages"], json::array({"English"}));
    Send({{"cmd", "type"}, {"path", GENERATOR + "Controls/Length"}, {"text", "16"}});
    Send({{"cmd", "endedit"}, {"path", GENERATOR + "Controls/Length"}});
    Tap(GENERATOR + "Controls/BtnGenerate");
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Probe("nicknames")["generator"]["results"], json::array({HOSTILE, "Plain"}));
    const std::string line = GENERATOR + "Results/Viewport/Content/Line";
    EXPECT_EQ(Get(line + "[0]")["text"], HOSTILE_SHOWN);
    EXPECT_EQ(Get(line + "[1]")["text"], "Plain");
    Tap(line + "[0]");
    EXPECT_EQ(Clipboard(), HOSTILE);  // the name itself, as the history keeps it
    EXPECT_TRUE(LogHas("5mjyev_list/English/1: not an object whose first member is text; left out"));
    EXPECT_TRUE(LogHas("5mjyev_list/Broken: not a list"));
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
