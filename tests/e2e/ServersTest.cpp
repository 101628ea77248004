// The servers page through the real binary against the storage emulator.
#include "PagesSession.h"

namespace {

using nlohmann::json;

// Object paths, in one place for the navigation's layout.
const std::string OPEN_SERVERS = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup4";
const std::string MENU = "App/Canvas/Chrome/BtnMenu";
const std::string PAGE = "App/Canvas/Panels/ServersPanel/Content/";
const std::string CARD = PAGE + "List/Viewport/Content/ServerCard";
const std::string COPY_ADDRESS = PAGE + "Description/AddressRow/BtnCopyAddress";
const std::string COPY_PORT = PAGE + "Description/PortRow/BtnCopyPort";
const std::string CLOSE_DESCRIPTION = PAGE + "Description/BtnCloseDescription";
const std::string BROKEN_ICON = "servers/icons/broken.tex";

class Servers : public testing_support::PagesSession {
protected:
    /// A servers file of `n` servers; the fourth one's icon is BROKEN_ICON.
    json WriteServers(int n) {
        json servers = json::array();
        for (int i = 0; i < n; ++i)
            servers.push_back({{"u82qygu47g", "play" + std::to_string(i) + ".example.invalid"},
                               {"cxn", std::to_string(19000 + i)},
                               {"hbqf7p", "Server " + std::to_string(i)},
                               {"q0w0ee5nw", i == 3 ? BROKEN_ICON : "servers/icons/server-" + std::to_string(i % 5) + ".tex"},
                               {"s1-w", "About server " + std::to_string(i)}});
        std::ofstream(AppRoot() + "/servers.json") << servers.dump();
        return servers;
    }
    void OpenPage() {
        Tap(OPEN_SERVERS);
        Send({{"cmd", "idle"}, {"timeout", 20}});
        Send({{"cmd", "frames"}, {"n", 3}});
    }
    json Page() { return Probe("servers"); }
};

TEST_F(Servers, TwelveServersAreListedInOrderWithTheFirstTwoNewAndABrokenIconSkipped) {
    const json file = WriteServers(12);
    // A cached icon that cannot be read, there before the app starts.
    std::filesystem::create_directories(WorkPath() + "/data/servers/icons");
    std::ofstream(WorkPath() + "/data/" + BROKEN_ICON) << "bad";
    Start();
    OpenPage();
    const json page = Page();
    ASSERT_EQ(page["items"].size(), 12u);
    ASSERT_EQ(page["cards"].size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const json& item = page["items"][i];
        EXPECT_EQ(item["Name"], file[i]["hbqf7p"]);
        EXPECT_EQ(item["AddressServer"], file[i]["u82qygu47g"]);
        EXPECT_EQ(item["PortServer"], file[i]["cxn"]);
        EXPECT_EQ(item["IsNew"], i < 2) << i;
        EXPECT_EQ(page["cards"][i]["newMark"], i < 2) << i;
        EXPECT_EQ(page["cards"][i]["template"], i == 0 ? 0 : 1) << i;
        EXPECT_EQ(page["cards"][i]["name"], file[i]["hbqf7p"]);
        // Icons without a local copy are fetched by the page; the broken one stays empty.
        EXPECT_EQ(page["cards"][i]["hasIcon"], i != 3) << i;
    }
    EXPECT_TRUE(LogHas("icon servers/icons/broken.tex is no texture"));
    EXPECT_TRUE(page["emptyState"].is_null());
    EXPECT_EQ(app->Quit(), 0);
}

// Far more servers than a view holds: the page makes its first cards at once and the
// rest as the list is scrolled to its end, every server a card in file order.
TEST_F(Servers, ALongListMakesItsCardsAsItIsScrolledToTheEnd) {
    const json file = WriteServers(300);
    Start();
    OpenPage();
    json page = Page();
    ASSERT_EQ(page["items"].size(), 300u);
    const size_t first = page["cards"].size();
    EXPECT_GE(first, 5u);  // at least a view of them at once
    EXPECT_LT(first, 300u);
    size_t cards = first;
    for (int drag = 0; drag < 300 && cards < 300; ++drag) {
        Send({{"cmd", "drag"}, {"path", PAGE + "List"}, {"dy", 1500}, {"frames", 5}});
        Send({{"cmd", "frames"}, {"n", 2}});
        const size_t now = Page()["cards"].size();
        ASSERT_GE(now, cards);
        cards = now;
    }
    page = Page();
    ASSERT_EQ(page["cards"].size(), 300u);
    for (size_t i = 0; i < 300; ++i) ASSERT_EQ(page["cards"][i]["name"], file[i]["hbqf7p"]) << i;

    // Leaving the page drops the cards; opening it again starts from a few.
    Tap(MENU);
    Send({{"cmd", "frames"}, {"n", 3}});
    OpenPage();
    EXPECT_GE(Page()["cards"].size(), 5u);
    EXPECT_LE(Page()["cards"].size(), first);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Servers, APageWithoutServersSaysWhy) {
    WriteServers(0);
    Start();
    OpenPage();
    const json page = Page();
    EXPECT_TRUE(page["cards"].empty());
    EXPECT_EQ(page["emptyState"], "No servers to show yet. They show here as soon as the list is in.");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Servers, ADescriptionShowsTheServerAndItsCopyButtonsCopyAddressAndPort) {
    WriteServers(12);
    Start();
    OpenPage();
    Tap(CARD + "[1]");  // the third server
    Send({{"cmd", "frames"}, {"n", 2}});
    json d = Page()["description"];
    EXPECT_EQ(d["shown"], true);
    EXPECT_EQ(d["name"], "Server 2");
    EXPECT_EQ(d["description"], "About server 2");
    EXPECT_EQ(d["address"], "play2.example.invalid");
    EXPECT_EQ(d["port"], "19002");
    EXPECT_EQ(d["iconShown"], true);
    EXPECT_EQ(d["iconScale"], json({1, 1, 1}));  // a square icon in a square image

    Tap(COPY_PORT);
    EXPECT_EQ(Clipboard(), "19002");
    Tap(COPY_ADDRESS);
    EXPECT_EQ(Clipboard(), "play2.example.invalid");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Copied to clipboard", "Copied to clipboard"}));

    // The navigation's own reference: its back from a description runs on this button.
    EXPECT_EQ(Probe("navigation")["serverDescriptionShown"], true);
    Tap(CLOSE_DESCRIPTION);
    Send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(Page()["description"]["shown"], false);
    EXPECT_EQ(Probe("navigation")["serverDescriptionShown"], false);
    EXPECT_FLOAT_EQ(Probe("navigation")["uiScaleMatch"].get<float>(), 0.2f);

    // Leaving the page destroys the cards; opening it again builds them anew from the top.
    Send({{"cmd", "drag"}, {"path", PAGE + "List"}, {"dx", 0}, {"dy", 400}, {"frames", 10}});
    Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_GT(Page()["listPosition"][1].get<double>(), 100);
    Tap(MENU);
    Send({{"cmd", "frames"}, {"n", 2}});
    json page = Page();
    EXPECT_EQ(page["cards"].size(), 0u);
    EXPECT_EQ(page["description"]["shown"], false);
    OpenPage();
    page = Page();
    EXPECT_EQ(page["cards"].size(), 12u);
    EXPECT_EQ(page["listPosition"], json({0, 0}));
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
