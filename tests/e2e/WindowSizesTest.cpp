// Every screen at a phone, a large phone, a laptop and a desktop window through the real
// binary: no label overflows, the screen's main controls lie on screen and a pointer at
// their middle reaches them; a live resize relays the list out in columns from the state
// it has, and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"

using nlohmann::json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;

namespace {

const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string PANELS = "App/Canvas/Panels/";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
// The wallpapers screen uses this path for its cards too, while skins have a list of their own.
const std::string MODS_CARDS = PANELS + "ListPanel/Content/ListModsMaps/Viewport/Content/";
const std::string SKINS_CARDS = PANELS + "ListPanel/Content/ListSkins/Viewport/Content/";

// Holds the start-up and the checks for a window size given as width and height. Resize derives
// from it to run a different test on the same set-up.
class Sizes : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        namespace sample = testing_support::sample;
        ASSERT_NO_FATAL_FAILURE(sample::WriteCatalog(_folder));
        _emulator = std::make_unique<EmulatorProcess>(sample::EmulatorArgs(_folder));
        sample::WriteConfig(_folder, *_emulator);
        auto [w, h] = GetParam();
        _app = std::make_unique<AppProcess>(sample::AppArgs(_folder, w, h), _folder.Path() + "/app.log");
        ASSERT_TRUE(sample::StartUpDone(*_app));
    }
    void TearDown() override {
        if (_app) _app->Quit();
    }
    json Send(const json& c) { return testing_support::sample::SendOk(*_app, c); }
    // Time passes first so that transitions can run, then pending work finishes, and the last
    // frames let the layout take up the result.
    void Settle() {
        Send({{"cmd", "wait"}, {"seconds", 1.1}});
        Send({{"cmd", "idle"}, {"timeout", 20}});
        Send({{"cmd", "frames"}, {"n", 5}});
    }
    /// Opens a group from the menu as a user does: the wheel brings its tile into view.
    void OpenGroup(int id) {
        // The tap is tried before any scrolling, so a tile already in view opens at once. It goes
        // through _app->Send because a refused tap is a normal answer here.
        for (int i = 0; i < 8; ++i) {
            json a = _app->Send({{"cmd", "tap"}, {"path", MENU + "BtnGroup" + std::to_string(id)}});
            if (a["ok"] == true) break;
            Send({{"cmd", "wheel"}, {"path", PANELS + "MenuPanel/Content/Groups"}, {"notches", -1}});
            Send({{"cmd", "frames"}, {"n", 30}});
        }
        Settle();
    }
    void ExpectNoOverflow(const std::string& screen) {
        const json layout = Send({{"cmd", "inspect"}, {"probe", "layout"}});
        for (const json& t : layout["texts"])
            EXPECT_FALSE(t["overflow"].get<bool>()) << screen << ": " << t["path"] << " \"" << t["text"].get<std::string>() << "\"";
    }
    /// Whole on screen, and the mouse at its middle is over it (nothing lies on top).
    void ExpectReachable(const std::string& screen, const std::string& path) {
        const json got = Send({{"cmd", "get"}, {"path", path}});
        // Fatal only for this helper: it returns, and the caller goes on with its next control.
        ASSERT_TRUE(got.contains("rect")) << screen << ": " << path;
        const auto [w, h] = GetParam();
        const json r = got["rect"];
        // The rect is x, y, width, height, and half a pixel of rounding is allowed on each side.
        // In a window 360 wide, a control at x 300 may be up to 60.5 wide.
        EXPECT_GE(r[0].get<float>(), -0.5f) << screen << ": " << path;
        EXPECT_GE(r[1].get<float>(), -0.5f) << screen << ": " << path;
        EXPECT_LE(r[0].get<float>() + r[2].get<float>(), w + 0.5f) << screen << ": " << path;
        EXPECT_LE(r[1].get<float>() + r[3].get<float>(), h + 0.5f) << screen << ": " << path;
        const json hover = Send({{"cmd", "hover"}, {"path", path}});
        // The paths must be equal, so another object lying over the middle fails the check, and so
        // would a child that takes the pointer itself.
        EXPECT_EQ(hover["hovered"], path) << screen;
    }

    testing_support::TempFolder _folder;
    std::unique_ptr<EmulatorProcess> _emulator;
    std::unique_ptr<AppProcess> _app;
};

TEST_P(Sizes, EveryScreenKeepsItsLabelsInsideAndItsMainControlsOnScreenAndReachable) {
    ExpectNoOverflow("menu");
    ExpectReachable("menu", MENU + "BtnGroup0");
    // Group is the number in the name of the menu tile, and Controls holds full scene paths to be
    // checked once that screen is open.
    struct Screen { const char* Name; int Group; std::vector<std::string> Controls; };
    const std::vector<Screen> screens = {
        {"mods", 0, {BTN_MENU, PANELS + "ListPanel/Content/SearchRow/BtnOpenSearch", MODS_CARDS + "Card"}},
        {"skins", 2, {BTN_MENU, SKINS_CARDS + "Card"}},
        {"wallpapers", 8, {BTN_MENU, MODS_CARDS + "Card"}},
        {"servers", 4, {BTN_MENU}},
        {"skin maker", 3, {BTN_MENU, PANELS + "SkinMakerPanel/Content/SavedSkins/List/BtnAddNew"}},
        {"addon maker", 9, {BTN_MENU}},
        {"nicknames", 11, {BTN_MENU, PANELS + "NicknamesPanel/Content/Generator/Controls/BtnGenerate"}},
        {"help", 12, {BTN_MENU}},
        {"commands", 10, {BTN_MENU}},
    };
    // Each round begins and ends on the menu, because OpenGroup can only tap a tile there.
    for (const Screen& s : screens) {
        OpenGroup(s.Group);
        ExpectNoOverflow(s.Name);
        for (const std::string& c : s.Controls) ExpectReachable(s.Name, c);
        // Only the mods list is followed one level deeper. The Escape in this block returns from
        // the page to the list, and the one after it returns to the menu.
        if (s.Group == 0) {
            Send({{"cmd", "tap"}, {"path", MODS_CARDS + "Card"}});
            Settle();
            ExpectNoOverflow("mod page");
            ExpectReachable("mod page", PANELS + "DetailPanel/Content/ActionBar/BtnAction");
            ExpectReachable("mod page", PANELS + "DetailPanel/TitleBar/BtnBack");
            Send({{"cmd", "key"}, {"key", "Escape"}});
            Settle();
        }
        Send({{"cmd", "key"}, {"key", "Escape"}});
        Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Sizes,
                         ::testing::Values(std::pair{360, 640}, std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

// A type of its own, so that its test gets its own window sizes and the tests of Sizes are not run
// again with them.
class Resize : public Sizes {};

/// The distinct left edges of the first cards: one per column.
size_t Columns(Sizes* t, const std::string& cards, int n, std::function<json(const json&)> send) {
    std::vector<float> lefts;
    // Looks at no more than n cards and stops at the first one that is missing, so the result can
    // never exceed n. Callers must pass more cards than the columns they expect.
    for (int i = 0; i < n; ++i) {
        const json got = send({{"cmd", "get"}, {"path", cards + "Card[" + std::to_string(i) + "]"}});
        if (!got.contains("rect")) break;
        const float x = got["rect"][0].get<float>();
        // Edges less than one pixel apart count as the same column. Lefts of 10, 190, 370, 10,
        // 190, 370 give 3.
        if (std::none_of(lefts.begin(), lefts.end(), [&](float l) { return std::abs(l - x) < 1; })) lefts.push_back(x);
    }
    (void)t;
    return lefts.size();
}

TEST_P(Resize, AResizeInTheMiddleOfAListAndAPageRelaysThemOutFromTheirState) {
    // Send is a protected member, which the free function Columns cannot call, so it gets this
    // wrapper.
    auto send = [this](const json& c) { return Send(c); };
    OpenGroup(2);  // skins: a grid on a phone too
    // Scrolls away from the top first, so that a list rebuilt from its start could be told from
    // one that kept its state.
    Send({{"cmd", "wheel"}, {"path", PANELS + "ListPanel/Content/ListSkins"}, {"notches", -1}});
    Send({{"cmd", "frames"}, {"n", 60}});
    const json before = Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"];
    EXPECT_EQ(Columns(this, SKINS_CARDS, 6, send), 3u);
    Send({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
    Send({{"cmd", "frames"}, {"n", 5}});
    // Twelve cards are examined here, since six could not show more than six columns.
    EXPECT_GT(Columns(this, SKINS_CARDS, 12, send), 6u);
    const json after = Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"];
    EXPECT_EQ(after["list"], before["list"]);  // the same list, not rebuilt from the start
    EXPECT_EQ(after["IDCurrentSubGroup"], before["IDCurrentSubGroup"]);
    ExpectNoOverflow("skins after the resize");

    Send({{"cmd", "key"}, {"key", "Escape"}});
    Settle();
    OpenGroup(0);
    Send({{"cmd", "tap"}, {"path", MODS_CARDS + "Card"}});
    Settle();
    const std::string area = PANELS + "DetailPanel/Content/ImageArea/Carousel";
    const std::string title = PANELS + "DetailPanel/Content/TitleRow/Title";
    // Landscape: the title beside the carousel; portrait: under it.
    json c = Send({{"cmd", "get"}, {"path", area}})["rect"], t = Send({{"cmd", "get"}, {"path", title}})["rect"];
    // The title's left edge must lie at or right of the carousel's right edge, x plus width, with
    // one pixel of slack.
    EXPECT_GE(t[0].get<float>(), c[0].get<float>() + c[2].get<float>() - 1);
    // Back to the size the test started with. ExpectReachable compares with the size from
    // GetParam, so it holds again only from here on.
    Send({{"cmd", "resize"}, {"width", 540}, {"height", 960}});
    Send({{"cmd", "frames"}, {"n", 5}});
    c = Send({{"cmd", "get"}, {"path", area}})["rect"];
    t = Send({{"cmd", "get"}, {"path", title}})["rect"];
    // The title's y plus its height must not pass the carousel's y, so y grows upwards in these
    // rects and "under" means smaller values.
    EXPECT_LE(t[1].get<float>() + t[3].get<float>(), c[1].get<float>() + 1);
    ExpectNoOverflow("mod page after the resize");
    ExpectReachable("mod page after the resize", PANELS + "DetailPanel/Content/ActionBar/BtnAction");
    Send({{"cmd", "key"}, {"key", "Escape"}});
    Settle();
    // The list was covered by the page during this resize, so this shows that it was laid out anew
    // as well.
    EXPECT_EQ(Columns(this, MODS_CARDS, 4, send), 1u);  // the list it went back to is one column again
}

// The test relies on this size: it expects three skin columns at the start and resizes back to the
// same 540 by 960.
INSTANTIATE_TEST_SUITE_P(FromAPhone, Resize, ::testing::Values(std::pair{540, 960}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
