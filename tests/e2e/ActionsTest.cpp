// Download, install and export actions and the skin randomizer through the real binary
// on the sample catalog, against the storage emulator.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"

using nlohmann::json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;
namespace fs = std::filesystem;

namespace {

// Paths name objects in the app's UI tree and are matched whole by the commands. The constants
// ending in a slash are prefixes: a test appends the button's name, so MENU plus "BtnGroup" plus
// "7" names the button for group 7.
const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string MENU_SCROLL = "App/Canvas/Panels/MenuPanel/Content/Groups";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string MOD_BAR = "App/Canvas/Panels/DetailPanel/Content/ActionBar/";
const std::string SKIN_BAR = "App/Canvas/Panels/SkinDetailPanel/Content/ActionBar/";
const std::string RANDOMIZER = "App/Canvas/Panels/RandomizerPanel/Content/Buttons/";
const std::string YES = "App/Canvas/DownloadQuestion/Sheet/BtnYes";
const std::string NO = "App/Canvas/DownloadQuestion/Sheet/BtnNo";
const std::string SAVED = "App/Canvas/SkinSavedMessage";
// The emulator is started with this path as its --fail-path, so a download of it is meant to fail.
// A test that needs a finished download must use another item.
const std::string FAILING_MOD = "mods/source/tools-1.mcaddon";
const std::string MODS_CARDS = "App/Canvas/Panels/ListPanel/Content/ListModsMaps/Viewport/Content/";
const std::string MOD_HEART = "App/Canvas/Panels/DetailPanel/Content/TitleRow/FavoriteHolder/Favorite";

// Lists the entries of a zip as a set, so a comparison ignores their order in the archive.
// ZIP_CHECKCONS makes the open fail on an inconsistent archive, and the empty set returned then
// differs from the entries a test expects. Each name is copied into a std::string before
// zip_close, because the pointer from zip_get_name belongs to the archive.
std::set<std::string> EntryNames(const std::string& archive) {
    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za) return {};
    std::set<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names.insert(zip_get_name(za, zip_uint64_t(i), 0));
    zip_close(za);
    return names;
}

/// Starts the emulator on a generated catalog (edited by `edit`) and the app on it.
struct Rig {
    // Members are destroyed in reverse order, so the declaration order matters: the app goes
    // first, then the emulator it talks to, and the folder holding their files last.
    testing_support::TempFolder folder;
    std::unique_ptr<EmulatorProcess> emulator;
    std::unique_ptr<AppProcess> app;

    // The steps depend on each other: the catalog must exist before `edit` changes it, the
    // emulator starts on the edited files, the config is written from the running emulator, and
    // the app starts with that config. StartUpDone comes last, so a finished constructor means an
    // app that is ready for commands.
    template <typename Edit>
    explicit Rig(Edit edit) {
        namespace sample = testing_support::sample;
        sample::WriteCatalog(folder);
        // A fatal gtest assertion only leaves the function it stands in, so a failure inside
        // WriteCatalog would let this constructor run on. The throw stops it before any process is
        // started.
        if (::testing::Test::HasFatalFailure()) throw std::runtime_error("catalog-gen failed");
        edit(folder.Path());
        emulator = std::make_unique<EmulatorProcess>(sample::EmulatorArgs(
            folder, {"--fail-path", FAILING_MOD, "--request-log", folder.Path() + "/requests.jsonl"}));
        // The gallery folder is set inside the temporary folder, which lets the wallpaper test
        // compare full paths of saved pictures and keeps them out of the real pictures folder.
        sample::WriteConfig(folder, *emulator, {{"gallery.folder", folder.Path() + "/pictures"}});
        app = std::make_unique<AppProcess>(sample::AppArgs(folder), folder.Path() + "/app.log");
        sample::StartUpDone(*app);
    }
    std::string Data() const { return folder.Path() + "/data"; }
    // Counts the lines of the emulator's request log, and gives 0 while the file cannot be opened.
    // Two equal counts around an action show that nothing was logged in between, which is how the
    // export test proves that no download took place.
    size_t Requests() const {
        std::ifstream in(folder.Path() + "/requests.jsonl");
        size_t n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
};

// All tests of this suite share one Rig, so downloaded files, installs, saved pictures, toasts and
// the window size carry over from one test to the next. Tests therefore compare counts before and
// after an action, read the newest entry with back(), or look for an item that is not cached yet.
// A test that changes shared state should leave nothing the next one trips over.
class Actions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _rig = new Rig([](const std::string& root) {
            // Wallpapers whose names must not reach the pictures folder as they are.
            std::ifstream in(root + "/app/wallpapers.json");
            json w = json::parse(in);
            // The whole file is parsed before the same path is opened for writing, since opening
            // an ofstream truncates it. One added entry has a control character in its file name,
            // and the other ends in ".." and so names a folder.
            w["Wallpaper"].push_back({{"o1a0ht3", "wallpapers/bad\u0001name.png"}});
            w["Wallpaper"].push_back({{"o1a0ht3", "wallpapers/.."}});
            std::ofstream(root + "/app/wallpapers.json") << w.dump();
        });
        // A wallpaper the card has cached already, and one under the control-character name.
        fs::create_directories(_rig->Data() + "/wallpapers");
        // The files are put straight into the app's data folder, under the same relative path as
        // in the catalog, which is the place Cached() looks at. The folder has to be made first
        // because copy_file does not create parents.
        fs::copy_file(_rig->folder.Path() + "/app/wallpapers/wallpaper-1.png", _rig->Data() + "/wallpapers/wallpaper-1.png");
        fs::copy_file(_rig->folder.Path() + "/app/wallpapers/wallpaper-1.png", _rig->Data() + "/wallpapers/bad\u0001name.png");
    }
    static void TearDownTestSuite() {
        // The pointer stays null when the Rig constructor threw, hence the check. Quit lets the
        // app end by itself before the delete, whose destructors would otherwise kill it.
        if (_rig) _rig->app->Quit();
        delete _rig;
        _rig = nullptr;
    }
    // Brings the app to the menu, panel 10, wherever the previous test left it. TapGroup and Open
    // rely on this, because the group buttons they tap are in the menu.
    void SetUp() override {
        if (Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"] != 10) Tap(BTN_MENU);
    }

    // Sends a command and records a test failure when the answer is not ok, showing both command
    // and answer. The test goes on after that, since a function that returns a value cannot use
    // ASSERT. Code that expects some commands to fail, such as TapGroup, calls the app's Send
    // directly.
    static json Send(const json& c) {
        json answer = _rig->app->Send(c);
        EXPECT_EQ(answer["ok"], true) << c.dump() << " -> " << answer.dump();
        return answer;
    }
    static json Probe() { return Send({{"cmd", "inspect"}, {"probe", "actions"}})["actions"]; }
    // A pressed button is blocked for a moment against a double press, so the wait of 1.05 seconds
    // lets the next tap through. Tests that must see what happens right after a press, such as an
    // overlay or a toast, send a plain tap command instead.
    static json Tap(const std::string& path) {
        json answer = Send({{"cmd", "tap"}, {"path", path}});
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
        return answer;
    }
    // Waits until the app reports it is idle, then runs three frames so that what arrived can
    // reach the screen before a probe reads it.
    static void Idle() {
        Send({{"cmd", "idle"}, {"timeout", 30}});
        Send({{"cmd", "frames"}, {"n", 3}});
    }
    // The button may be scrolled out of reach, so a refused tap is normal here and must not count
    // as a test failure. After each refusal the menu is dragged by 300 and given a second to come
    // to rest, for at most six tries.
    static void TapGroup(int id) {
        for (int i = 0; i < 6; ++i) {
            if (_rig->app->Send({{"cmd", "tap"}, {"path", MENU + "BtnGroup" + std::to_string(id)}})["ok"] == true) break;
            Send({{"cmd", "drag"}, {"path", MENU_SCROLL}, {"dx", 0}, {"dy", 300}, {"frames", 10}});
            Send({{"cmd", "wait"}, {"seconds", 1}});
        }
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
    }
    // Goes from the menu through the group's list to the item's page. The menu must be showing
    // when this is called, so a test that opens a second item taps BTN_MENU first.
    static void Open(int group, const std::string& source) {
        TapGroup(group);
        Send({{"cmd", "openitem"}, {"source", source}});
        Send({{"cmd", "frames"}, {"n", 2}});
    }
    // A skin at the end of the skins list whose file nothing fetched: its card is never
    // made (skin cards show the skin file itself), nor was it in the strip of a skin page
    // opened earlier (the strip's cards fetch theirs). Leaves the list open.
    static std::string UncachedSkin() {
        TapGroup(2);
        Idle();  // the files the list's cards and earlier pages fetch are in
        json list = Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["list"];
        // Walks the list from its end. The condition compares before it decrements, so a list of 3
        // visits 2, 1 and 0, and an empty list skips the loop without the unsigned index wrapping
        // round.
        for (size_t i = list.size(); i-- > 0;)
            if (!Cached(list[i].get<std::string>())) return list[i].get<std::string>();
        ADD_FAILURE() << "every skin is cached";
        return "";
    }
    /// Waits until the skin page's strip is made and its cards in view have their pictures
    /// (cards out of view fetch nothing), then for the app to be idle: the page fetches
    /// nothing more after that.
    static void SettleSkinPage() {
        // The strip counts as complete when it is not empty and has the same size as at the
        // previous look, five frames earlier. With sizes 0, 4, 9, 9 that is the fourth look at the
        // earliest; the first can never pass because `last` starts at 0. Each card must also be
        // off screen or have its icon. After 200 looks the loop gives up and goes on to Idle.
        size_t last = 0;
        for (int i = 0; i < 200; ++i) {
            const json strip = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["recommendations"];
            bool done = !strip.empty() && strip.size() == last;
            for (const json& card : strip) done = done && (card["IsShowedOnScreen"] == false || card["IconLoaded"] == true);
            if (done) break;
            last = strip.size();
            Send({{"cmd", "frames"}, {"n", 5}});
        }
        Idle();
    }
    // Opens an item without going through the menu. It fits after UncachedSkin, which leaves the
    // skins list open, where TapGroup would find no group buttons to tap.
    static void OpenFromShownList(const std::string& source) {
        Send({{"cmd", "openitem"}, {"source", source}});
        Send({{"cmd", "frames"}, {"n", 2}});
    }
    static json Installs() { return Send({{"cmd", "installs"}})["installs"]; }
    static json Gallery() { return Send({{"cmd", "gallery"}})["gallery"]; }
    static json Toasts() { return Send({{"cmd", "toasts"}})["toasts"]; }
    static bool Active(const std::string& path) { return Send({{"cmd", "get"}, {"path", path}})["activeSelf"] == true; }
    // Looks at the disk directly instead of asking the app, so it checks the file itself and not
    // what the app believes. A downloaded file keeps its catalog path below the data folder.
    static bool Cached(const std::string& source) { return fs::exists(_rig->Data() + "/" + source); }

    // Static because gtest runs SetUpTestSuite once, without a fixture object, while every test
    // gets a new one. It is valid only between SetUpTestSuite and TearDownTestSuite.
    static Rig* _rig;
};
Rig* Actions::_rig = nullptr;

// The other tests open pages with openitem: it must give what a tap on the card gives.
TEST_F(Actions, OpenItemOpensThePageATapOnTheCardOpens) {
    // Collects what the open page shows from three probes into one object, so two ways of opening
    // an item can be compared with a single EXPECT_EQ.
    auto page = [] {
        const json list = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"];
        const json nav = Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"];
        return json{{"panel", nav["panel"]},         {"uiScaleMatch", nav["uiScaleMatch"]},
                    {"title", list["detail"]["title"]}, {"description", list["detail"]["description"]},
                    {"favoriteOn", list["detail"]["favoriteOn"]}, {"current", list["current"]["UrlPathSource"]},
                    {"label", Probe()["buttonLabels"][0]}};
    };
    TapGroup(0);
    const json mods = Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["list"];
    Tap(MODS_CARDS + "Card[0]");
    const json tapped = page();
    EXPECT_EQ(tapped["panel"], 1);
    EXPECT_EQ(tapped["current"], mods[0]);
    EXPECT_NE(tapped["title"], "");
    EXPECT_NE(tapped["description"], "");
    EXPECT_EQ(tapped["uiScaleMatch"], 1.0);
    Tap(BTN_MENU);

    TapGroup(0);
    // The "card" field tells whether the list had already made a card for this item. It is true
    // for the first item, whose card was tapped above, and false for the last one below.
    EXPECT_EQ(Send({{"cmd", "openitem"}, {"source", mods[0]}})["card"], true);
    EXPECT_EQ(page(), tapped);
    Tap(BTN_MENU);

    // An item whose card the list has not made yet opens the same way, heart included.
    TapGroup(0);
    const std::string last = mods.back();
    const json opened = Send({{"cmd", "openitem"}, {"source", last}});
    EXPECT_EQ(opened["card"], false) << "the list makes the last cards only once the user scrolls to them";
    const json p = page();
    EXPECT_EQ(p["current"], last);
    EXPECT_EQ(p["title"], opened["name"]);
    EXPECT_NE(p["description"], "");
    EXPECT_EQ(p["uiScaleMatch"], 1.0);
    // The favourite is stored in the settings under the item's source path: 1 after the first tap
    // on the heart, no value after the second. Ending on false also leaves the shared app without
    // a favourite.
    for (const bool on : {true, false}) {
        Tap(MOD_HEART);
        EXPECT_EQ(Send({{"cmd", "settings"}, {"key", last}})["value"], on ? json(1) : json(nullptr)) << on;
    }
}

TEST_F(Actions, AnUncachedModNeedsTheQuestionADownloadAndASecondPressThatInstalls) {
    const std::string mod = "mods/source/tools-0.mcaddon";
    Open(0, mod);
    EXPECT_EQ(Probe()["buttonLabels"][0], "Download");
    Tap(MOD_BAR + "BtnAction");
    EXPECT_EQ(Probe()["popupShown"], true);
    EXPECT_EQ(Probe()["question"], "Download this item? It is saved on this device.");
    // No must close the popup, clear the question and fetch nothing. The item is then still
    // uncached, so the same press below asks again.
    Tap(NO);
    EXPECT_EQ(Probe()["popupShown"], false);
    EXPECT_EQ(Probe()["question"], nullptr);
    EXPECT_FALSE(Cached(mod));

    const size_t installsBefore = Installs().size();
    Tap(MOD_BAR + "BtnAction");
    // A plain tap without Tap's wait: the overlay has to be probed while the download runs, and a
    // small file could be complete after a second. The label already says "Install" at this point,
    // before the file is there.
    Send({{"cmd", "tap"}, {"path", YES}});
    json p = Probe();
    EXPECT_EQ(p["overlayShown"], true);
    EXPECT_EQ(p["buttonLabels"][0], "Install");
    EXPECT_EQ(p["URLDownload"], mod);
    Idle();
    p = Probe();
    EXPECT_EQ(p["overlayShown"], false);
    EXPECT_EQ(p["buttonLabels"][0], "Install");
    EXPECT_TRUE(Cached(mod));
    EXPECT_EQ(Installs().size(), installsBefore) << "a finished download installs nothing";

    // The file is cached now, so this press skips the question and hands the file to the
    // installer. Exactly one install more than before shows that the download itself added none.
    Tap(MOD_BAR + "BtnAction");
    EXPECT_EQ(Probe()["popupShown"], false);
    json installs = Installs();
    ASSERT_EQ(installs.size(), installsBefore + 1);
    EXPECT_EQ(installs.back()["path"], _rig->Data() + "/" + mod);
}

TEST_F(Actions, AFailedDownloadTurnsTheLabelBackAndHidesTheOverlay) {
    Open(0, FAILING_MOD);
    Tap(MOD_BAR + "BtnAction");
    Send({{"cmd", "tap"}, {"path", YES}});
    Idle();
    // At the start of a download the label changes to "Install", as the test above shows, so a
    // failure has to change it back. The wait before the probe makes sure the final state is
    // checked and not one on the way there.
    Send({{"cmd", "wait"}, {"seconds", 1.5}});
    json p = Probe();
    EXPECT_EQ(p["buttonLabels"][0], "Download");
    EXPECT_EQ(p["overlayShown"], false);
    EXPECT_FALSE(Cached(FAILING_MOD));
}

TEST_F(Actions, YesInstallsAFileThatArrivedWhileTheQuestionShowed) {
    const std::string map = "maps/source/adventure-0.mcworld";
    Open(1, map);
    Tap(MOD_BAR + "BtnAction");
    ASSERT_EQ(Probe()["popupShown"], true);
    // Puts the file in place behind the app's back while the question is still open. Yes must
    // therefore look for the file again instead of relying on what was true when the button was
    // pressed: it installs at once and shows no download overlay.
    fs::create_directories(fs::path(_rig->Data() + "/" + map).parent_path());
    fs::copy_file(_rig->folder.Path() + "/app/" + map, _rig->Data() + "/" + map);
    Tap(YES);
    EXPECT_EQ(Probe()["overlayShown"], false);
    EXPECT_EQ(Installs().back()["path"], _rig->Data() + "/" + map);
}

TEST_F(Actions, ASkinDownloadsThenInstallsAsASkinPack) {
    const std::string skin = UncachedSkin();
    ASSERT_FALSE(Cached(skin));
    OpenFromShownList(skin);
    // The skin page's action button is entry 1 of buttonLabels, while mod, map, seed and wallpaper
    // pages use entry 0. The export button is entry 3.
    EXPECT_EQ(Probe()["buttonLabels"][1], "Download");
    Tap(SKIN_BAR + "BtnAction");
    Tap(YES);
    Idle();
    EXPECT_EQ(Probe()["buttonLabels"][1], "Install");
    const size_t installsBefore = Installs().size();

    Tap(SKIN_BAR + "BtnAction");  // cached now: no question, the pack goes to the game at once
    EXPECT_EQ(Probe()["popupShown"], false);
    json installs = Installs();
    ASSERT_EQ(installs.size(), installsBefore + 1);
    const std::string pack = installs.back()["path"];
    const std::string stem = fs::path(skin).stem().string();
    // The pack's name is the skin's stem written twice: Crimson_Castle_heroes-0.png gives
    // Crimson_Castle_heroes-0Crimson_Castle_heroes-0.mcpack. Inside the pack the picture has the
    // stem once.
    EXPECT_EQ(fs::path(pack).filename(), stem + stem + ".mcpack");
    EXPECT_EQ(EntryNames(pack), (std::set<std::string>{"manifest.json", "skins.json", "texts/en_US.lang", stem + ".png"}));
}

TEST_F(Actions, ASkinPageSaysWhichSkinItIsNamedAfterItsFileWhenTheCatalogGivesNoName) {
    Open(2, "skins/source/Crimson_Castle_heroes-0.png");
    // The item is opened a second time because Open drops the answer, and the answer holds the
    // catalog's name. When that is empty the title comes from the file's stem with underscores and
    // hyphens as spaces, so Crimson_Castle_heroes-0 reads "Crimson Castle heroes 0".
    const json opened = Send({{"cmd", "openitem"}, {"source", "skins/source/Crimson_Castle_heroes-0.png"}});
    const std::string name = opened["name"];
    EXPECT_EQ(Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["detail"]["title"], name.empty() ? "Crimson Castle heroes 0" : name);
}

TEST_F(Actions, ExportingACachedSkinAsksThenSavesItWithoutADownload) {
    const std::string skin = "skins/source/Crimson_Castle_heroes-0.png";
    Open(2, skin);
    SettleSkinPage();  // the first card may still be fetching this very file
    // Whether an earlier test or a card has fetched this skin depends on the order of the run, so
    // it is downloaded here if needed. This has to happen before the requests are counted, or the
    // download would show up as one the export made.
    if (!Cached(skin)) {
        Tap(SKIN_BAR + "BtnAction");
        Tap(YES);
        Idle();
    }
    const size_t requests = _rig->Requests();
    const size_t saved = Gallery().size();
    Tap(SKIN_BAR + "BtnExport");
    json p = Probe();
    EXPECT_EQ(p["popupShown"], true);
    EXPECT_EQ(p["question"], "Save this skin to your pictures?");
    EXPECT_EQ(p["XBtnDownloadId"], 3);
    EXPECT_EQ(p["buttonLabels"][3], "Export") << "the export keeps its label";
    // A plain tap, so that the message's time is measured from the press. It must still show after
    // 1.9 seconds and be gone 0.2 seconds later, which puts its life between 1.9 and 2.1 seconds.
    Send({{"cmd", "tap"}, {"path", YES}});
    EXPECT_TRUE(Active(SAVED));
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", SAVED + "/Text"}})["text"], "Skin saved to pictures/Blockshelf Skins") << "names the folder";
    EXPECT_EQ(Probe()["overlayShown"], false);
    Send({{"cmd", "wait"}, {"seconds", 1.9}});
    EXPECT_TRUE(Active(SAVED));
    Send({{"cmd", "wait"}, {"seconds", 0.2}});
    EXPECT_FALSE(Active(SAVED));
    EXPECT_EQ(_rig->Requests(), requests);
    json gallery = Gallery();
    ASSERT_EQ(gallery.size(), saved + 1);
    EXPECT_EQ(gallery.back()["album"], "Blockshelf Skins");
    // Equal sizes show that the saved picture is as long as the cached file, so it was not cut
    // short on the way.
    EXPECT_EQ(fs::file_size(gallery.back()["path"].get<std::string>()), fs::file_size(_rig->Data() + "/" + skin));
}

TEST_F(Actions, ExportingAnUncachedSkinDownloadsItAndSavesIt) {
    const std::string skin = UncachedSkin();
    ASSERT_FALSE(Cached(skin));
    OpenFromShownList(skin);
    Tap(SKIN_BAR + "BtnExport");
    EXPECT_EQ(Probe()["IsExportToGallery"], true);
    Send({{"cmd", "tap"}, {"path", YES}});
    // The export downloads the same file the action button would, so that button changes to
    // "Install" as well.
    EXPECT_EQ(Probe()["buttonLabels"][1], "Install");
    // Waits for idle without Idle()'s extra frames, because the saved message shows only for about
    // two seconds and must still be visible at the next check.
    Send({{"cmd", "idle"}, {"timeout", 30}});
    EXPECT_TRUE(Active(SAVED));
    EXPECT_EQ(Probe()["overlayShown"], false);
    json gallery = Gallery();
    ASSERT_FALSE(gallery.empty());
    EXPECT_EQ(fs::path(gallery.back()["path"].get<std::string>()).filename(), fs::path(skin).filename());
    // Lets the saved message run out, so it is not still on screen when the next test starts in
    // the same app.
    Send({{"cmd", "wait"}, {"seconds", 2.1}});
}

// For these two groups the button's text depends on the kind of item and not on whether a file is
// cached. A seed's source is the seed number itself, not a path.
TEST_F(Actions, SeedsAndWallpapersShowTheirOwnLabelWhateverTheFile) {
    struct Row {
        int group;
        std::string source, label;
    } rows[] = {{7, "-1778807861", "Copy seed"}, {8, "wallpapers/wallpaper-2.jpg", "Save to gallery"}};
    for (const Row& row : rows) {
        Open(row.group, row.source);
        EXPECT_EQ(Probe()["buttonLabels"][0], row.label) << row.group;
        Tap(BTN_MENU);
    }
}

TEST_F(Actions, ASeedPageShowsTheSeedBesideItsCopyButtonAndTheToastSaysWhatWasCopied) {
    Open(7, "-1778807861");
    const json shown = Probe()["seedShown"];
    EXPECT_EQ(shown, "-1778807861");
    // Sent without Tap's wait, since the toast and the blocked button checked below last only a
    // moment.
    Send({{"cmd", "tap"}, {"path", MOD_BAR + "BtnAction"}});
    EXPECT_EQ(Send({{"cmd", "clipboard"}})["text"], shown);
    EXPECT_EQ(Toasts().back()["text"], "Copied the seed -1778807861");
    // The toast keeps clear of the button, though the button is blocked for a moment after the tap.
    Send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_EQ(Send({{"cmd", "get"}, {"path", MOD_BAR + "BtnAction"}})["interactable"], false) << "blocked against a double press";
    const json toast = Send({{"cmd", "toastshown"}})["toast"];
    ASSERT_FALSE(toast.is_null());
    const json pressed = Send({{"cmd", "get"}, {"path", MOD_BAR + "BtnAction"}})["rect"];
    // A rect is x, y, width, height with y growing upwards. The toast passes when its bottom is at
    // or above the button's top, or its top at or below the button's bottom. For a button at y 100
    // with height 50, a toast at y 150 passes, and so does one at y 40 with height 60.
    EXPECT_TRUE(toast["rect"][1].get<float>() >= pressed[1].get<float>() + pressed[3].get<float>() ||
                toast["rect"][1].get<float>() + toast["rect"][3].get<float>() <= pressed[1].get<float>())
        << toast.dump() << " " << pressed.dump();
    // The seed itself copies too, and sits right above the button.
    Send({{"cmd", "clipboard"}, {"set", "something else"}});
    Tap("App/Canvas/Panels/DetailPanel/Content/SeedValue");
    EXPECT_EQ(Send({{"cmd", "clipboard"}})["text"], shown);
    const json seed = Send({{"cmd", "get"}, {"path", "App/Canvas/Panels/DetailPanel/Content/SeedValue"}})["rect"];
    const json button = Send({{"cmd", "get"}, {"path", MOD_BAR + "BtnAction"}})["rect"];
    EXPECT_GE(seed[1].get<float>(), button[1].get<float>() + button[3].get<float>());
    EXPECT_LT(seed[1].get<float>(), button[1].get<float>() + button[3].get<float>() + 60);
    // In a landscape window the carousel and the description stand beside each other on
    // the action bar; both end on the seed's row, never under it.
    Send({{"cmd", "screen"}, {"width", 1280}, {"height", 720}});
    Send({{"cmd", "frames"}, {"n", 3}});
    const std::string page = "App/Canvas/Panels/DetailPanel/Content/";
    const json row = Send({{"cmd", "get"}, {"path", page + "SeedValue"}})["rect"];
    for (const char* part : {"ImageArea/Carousel", "DescriptionScroll"}) {
        const json r = Send({{"cmd", "get"}, {"path", page + part}})["rect"];
        // The bottom edge of each part must not lie below the top of the seed's row, with half a
        // pixel allowed for rounding. For a row at y 100 with height 40, a part may begin at 139.5
        // or higher.
        EXPECT_GE(r[1].get<float>() + 0.5f, row[1].get<float>() + row[3].get<float>()) << part << " " << r << " seed " << row;
    }
    // The window size belongs to the shared app, so the landscape size is not left for the checks
    // and tests that follow.
    Send({{"cmd", "screen"}, {"width", 540}, {"height", 960}});
    Send({{"cmd", "frames"}, {"n", 3}});
    // Other pages show no seed.
    Tap(BTN_MENU);
    Open(8, "wallpapers/wallpaper-2.jpg");
    EXPECT_EQ(Probe()["seedShown"], nullptr);
}

TEST_F(Actions, PicturesKeepTheirShapeInCardsAndTheCarouselAndSmallOnesAreSharpAtWholeScales) {
    const auto aspect = [](const json& v) { return v[2].get<double>() / v[3].get<double>(); };
    const auto pictureAspect = [](const json& v) { return v["pictureSize"][0].get<double>() / v["pictureSize"][1].get<double>(); };
    // Drawn inside its rect, in the picture's own shape (within 1 %).
    const auto expectTrueShape = [&](const std::string& path, const std::string& what) -> json {
        const json g = Send({{"cmd", "get"}, {"path", path}});
        // The checks run in this order so that no field is read before it is known to exist. On
        // failure an object with the fields the callers read is returned, because a const json
        // must not be indexed with a key it lacks.
        if (g["ok"] != true || !g.contains("pictureSize") || g["pictureSize"][0].get<double>() <= 0) {
            ADD_FAILURE() << what << ": no picture at " << path << " " << g.dump();
            return json{{"pixelArt", nullptr}, {"pictureSize", {1, 1}}, {"drawnRect", {0, 0, 0, 0}}};
        }
        // Compares the two width to height ratios. A 160 by 90 picture drawn at 320 by 180 gives
        // 1.0 and passes; drawn at 320 by 200 it gives 0.9 and fails as stretched.
        EXPECT_NEAR(aspect(g["drawnRect"]) / pictureAspect(g), 1.0, 0.01) << what << " " << g.dump();
        EXPECT_GE(g["drawnRect"][0].get<double>(), g["rect"][0].get<double>() - 0.5) << what;
        EXPECT_LE(g["drawnRect"][2].get<double>(), g["rect"][2].get<double>() + 0.5) << what;
        EXPECT_LE(g["drawnRect"][3].get<double>(), g["rect"][3].get<double>() + 0.5) << what;
        return g;
    };
    const auto carouselImages = [&] {
        // Pictures load over several frames, so this polls until at least one carousel page is in
        // the "shown" state and returns the image paths of the pages shown by then. The result is
        // empty after 200 tries, which the callers check before using it.
        std::vector<std::string> out;
        for (int i = 0; i < 200 && out.empty(); ++i) {
            const json detail = Send({{"cmd", "inspect"}, {"probe", "detail"}});
            for (const json& page : detail["carousel"]["pages"])
                if (page.value("state", "") == "shown") out.push_back(page["image"]);
            if (out.empty()) Send({{"cmd", "frames"}, {"n", 2}});
        }
        return out;
    };
    // Runs everything once in a portrait and once in a landscape window, since the space for a
    // picture, and with it the scale, differs between them.
    for (const json& size : {json{540, 960}, json{1440, 900}}) {
        SCOPED_TRACE(size.dump());
        Send({{"cmd", "screen"}, {"width", size[0]}, {"height", size[1]}});
        // A wallpaper card and the wallpaper's own page.
        TapGroup(8);
        Idle();
        const json cards = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["cards"];
        ASSERT_FALSE(cards.empty());
        // An idle app may still need frames to put the texture on the card, so the icon is polled
        // for up to 100 rounds of two frames before its shape is measured.
        for (int i = 0; i < 100 && Send({{"cmd", "get"}, {"path", cards[0]["path"].get<std::string>() + "/Content/IconFrame/Icon"}})["texture"].is_null(); ++i)
            Send({{"cmd", "frames"}, {"n", 2}});
        expectTrueShape(cards[0]["path"].get<std::string>() + "/Content/IconFrame/Icon", "wallpaper card");
        Send({{"cmd", "openitem"}, {"source", cards[0]["UrlPathSource"].is_null() ? "wallpapers/wallpaper-1.png" : cards[0]["UrlPathSource"].get<std::string>()}});
        Send({{"cmd", "frames"}, {"n", 2}});
        std::vector<std::string> images = carouselImages();
        ASSERT_FALSE(images.empty());
        const json wallpaper = expectTrueShape(images[0], "wallpaper page");
        EXPECT_EQ(wallpaper["pixelArt"], false) << "a photo is smoothed";
        Tap(BTN_MENU);

        // A mod's small pictures are pixel art: whole screen pixels per picture pixel.
        Open(0, "mods/source/tools-0.mcaddon");
        images = carouselImages();
        ASSERT_FALSE(images.empty());
        for (const std::string& image : images) {
            const json g = expectTrueShape(image, "mod page");
            const double side = std::max(g["pictureSize"][0].get<double>(), g["pictureSize"][1].get<double>());
            // Only pictures whose longer side is at most 256 are held to the pixel art rules; the
            // shape check above has already covered the larger ones.
            if (side > 256) continue;
            EXPECT_EQ(g["pixelArt"], true) << image;
            // Screen pixels per picture pixel: a 64 pixel wide picture drawn 192 wide gives 3 and
            // passes, drawn 200 wide it gives 3.125 and fails. Below 1 the picture is shrunk and
            // no whole scale exists, so nothing is checked.
            const double perPixel = g["drawnRect"][2].get<double>() / g["pictureSize"][0].get<double>();
            if (perPixel >= 1) {
                EXPECT_NEAR(perPixel, std::round(perPixel), 1e-3) << image;
            }
        }
        Tap(BTN_MENU);

        // A mod card's icon is pixel art too, in the list and under Favorites: whole,
        // letterboxed, never cropped or smoothed.
        const auto expectSharpCardIcon = [&](const std::string& what) -> json {
            const json shown = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["cards"];
            if (shown.empty()) {
                ADD_FAILURE() << what << ": no cards";
                return json{};
            }
            const std::string icon = shown[0]["path"].get<std::string>() + "/Content/IconFrame/Icon";
            for (int i = 0; i < 100 && Send({{"cmd", "get"}, {"path", icon}})["texture"].is_null(); ++i)
                Send({{"cmd", "frames"}, {"n", 2}});
            const json g = expectTrueShape(icon, what);
            EXPECT_EQ(g["pixelArt"], true) << what;
            EXPECT_EQ(g["fit"], "contain") << what;
            const double perPixel = g["drawnRect"][2].get<double>() / g["pictureSize"][0].get<double>();
            if (perPixel >= 1) {
                EXPECT_NEAR(perPixel, std::round(perPixel), 1e-3) << what;
            }
            return shown[0];
        };
        TapGroup(0);
        Idle();
        const json first = expectSharpCardIcon("mod card");
        if (!first.is_null()) {
            const std::string key = first["UrlPathSource"];
            // The favourite is set by command, so the list opened by the next tap has at least
            // this card. It is removed afterwards and the first sub group chosen again, which
            // leaves the shared app as the next round expects it.
            Send({{"cmd", "favorite"}, {"key", key}, {"on", true}});
            Tap("App/Canvas/Panels/ListPanel/Content/SubGroupBar/Scroll/Viewport/Content/BtnSubGroup[2]");
            Idle();
            expectSharpCardIcon("favourite card");
            Send({{"cmd", "favorite"}, {"key", key}, {"on", false}});
            Tap("App/Canvas/Panels/ListPanel/Content/SubGroupBar/Scroll/Viewport/Content/BtnSubGroup[0]");
        }
        Tap(BTN_MENU);
    }
}

TEST_F(Actions, AWallpaperIsSavedIntoItsAlbumWithoutReplacingAnEarlierOne) {
    Open(8, "wallpapers/wallpaper-1.png");
    const std::string album = _rig->folder.Path() + "/pictures/Minecraft Wallpapers/";
    // The same wallpaper is saved twice: the first copy gets the plain name, the second a " (1)"
    // before the extension. This holds only while no other test of the suite saves
    // wallpaper-1.png, since the album is shared.
    for (const char* expected : {"wallpaper-1.png", "wallpaper-1 (1).png"}) {
        Tap(MOD_BAR + "BtnAction");
        json gallery = Gallery();
        ASSERT_FALSE(gallery.empty());
        EXPECT_EQ(gallery.back()["path"], album + expected);
        EXPECT_EQ(gallery.back()["album"], "Minecraft Wallpapers");
        EXPECT_EQ(Toasts().back()["text"], "Saved to gallery");
    }
    EXPECT_EQ(fs::file_size(album + "wallpaper-1 (1).png"), fs::file_size(album + "wallpaper-1.png"));
}

TEST_F(Actions, AWallpaperNameThatIsNoPlainNameIsRefused) {
    // Both paths exist on disk: SetUpTestSuite copied the first into the data folder, and the
    // second resolves to the data folder itself. What is tested is therefore the name and not a
    // missing file: the gallery must not grow, and the toast must say so.
    for (const char* icon : {"wallpapers/bad\u0001name.png", "wallpapers/.."}) {
        Open(8, icon);
        const size_t saved = Gallery().size();
        Tap(MOD_BAR + "BtnAction");
        EXPECT_EQ(Gallery().size(), saved) << icon;
        EXPECT_EQ(Toasts().back()["text"], "This picture could not be saved") << icon;
        Tap(BTN_MENU);
    }
}

TEST_F(Actions, TheRandomizerShowsOnlyItsLatestPickAndInstallsIt) {
    TapGroup(3);
    Tap("App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/List/BtnRandomizer");
    EXPECT_EQ(Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"], 5);
    Idle();
    json r = Probe()["randomizer"];
    EXPECT_EQ(r["modelShown"], true);
    EXPECT_EQ(r["loadingShown"], false);
    EXPECT_EQ(r["shown"], r["pick"]);

    // Two restarts before either download ends: the model ends on the second pick.
    Send({{"cmd", "tap"}, {"path", RANDOMIZER + "BtnReStart"}});
    EXPECT_EQ(Probe()["randomizer"]["modelShown"], false);
    EXPECT_EQ(Probe()["randomizer"]["loadingShown"], true);
    Send({{"cmd", "tap"}, {"path", RANDOMIZER + "BtnReStart"}});
    const json second = Probe()["randomizer"]["pick"];
    Idle();
    r = Probe()["randomizer"];
    EXPECT_EQ(r["pick"], second);
    EXPECT_EQ(r["shown"], second);
    EXPECT_EQ(r["modelShown"], true);

    const size_t installsBefore = Installs().size();
    Tap(RANDOMIZER + "BtnInstall");  // the pick is cached: its pack goes to the game
    json installs = Installs();
    ASSERT_EQ(installs.size(), installsBefore + 1);
    EXPECT_NE(installs.back()["path"].get<std::string>().find(".mcpack"), std::string::npos);

    // Edit leads to panel 4, the skin maker, which is also where the back button goes in the next
    // test.
    Tap(RANDOMIZER + "BtnEdit");
    EXPECT_EQ(Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"], 4);
}

TEST_F(Actions, BackFromTheRandomizerLeadsToTheSkinMaker) {
    TapGroup(3);
    Tap("App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/List/BtnRandomizer");
    Idle();
    Tap(RANDOMIZER + "BtnBack");
    json nav = Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"];
    EXPECT_EQ(nav["panel"], 4);
    EXPECT_EQ(Probe()["randomizer"]["modelShown"], false);
}

TEST(ActionsWithoutSkins, TheRandomizerShowsAnEmptyStateAndAToast) {
    // Needs a catalog without skins, so it starts its own emulator and app instead of using the
    // suite's shared ones. The Rig is a local variable and is taken down when the test ends.
    Rig rig([](const std::string& root) {
        std::ifstream in(root + "/app/content.json");
        json content = json::parse(in);
        content["-easo"] = json::object();  // the skins category of the sample catalog, empty
        std::ofstream(root + "/app/content.json") << content.dump();
    });
    auto send = [&](const json& c) { return rig.app->Send(c); };
    // The same search for the menu button as in TapGroup, which works only on the shared app. This
    // `send` does not check answers, so the tap on the randomizer below is asserted explicitly.
    for (int i = 0; i < 6; ++i) {
        if (send({{"cmd", "tap"}, {"path", MENU + "BtnGroup3"}})["ok"] == true) break;
        send({{"cmd", "drag"}, {"path", MENU_SCROLL}, {"dx", 0}, {"dy", 300}, {"frames", 10}});
        send({{"cmd", "wait"}, {"seconds", 1}});
    }
    send({{"cmd", "wait"}, {"seconds", 1.05}});
    json tap = send({{"cmd", "tap"}, {"path", "App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/List/BtnRandomizer"}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    send({{"cmd", "frames"}, {"n", 3}});
    json r = send({{"cmd", "inspect"}, {"probe", "actions"}})["actions"]["randomizer"];
    EXPECT_EQ(r["emptyShown"], true);
    EXPECT_EQ(r["loadingShown"], false);
    EXPECT_TRUE(r["pick"].is_null());
    EXPECT_EQ(send({{"cmd", "toasts"}})["toasts"].back()["text"], "No skins to pick from yet");
    // Quit returns the app's exit status, so this also checks that the app ends normally after
    // showing the empty state.
    EXPECT_EQ(rig.app->Quit(), 0);
}

}  // namespace

namespace {

TEST_F(Actions, TheSkinPageShowsTheSkinOnTheTurningModelOnceItsFileIsThereAndTheFlatPictureUntilThen) {
    auto detail = [] { return Send({{"cmd", "inspect"}, {"probe", "skindetail"}})["skindetail"]; };
    const std::string skin = UncachedSkin();
    ASSERT_FALSE(Cached(skin));
    OpenFromShownList(skin);
    // Gives the page time to show the model if it wrongly could, so the two checks below look at a
    // settled page and not at its first frame.
    Send({{"cmd", "frames"}, {"n", 20}});
    EXPECT_EQ(detail()["flatShown"], true);
    EXPECT_EQ(detail()["modelShown"], false);
    Tap(SKIN_BAR + "BtnAction");
    Tap(YES);
    Idle();
    Send({{"cmd", "frames"}, {"n", 20}});
    const json shown = detail();
    EXPECT_EQ(shown["modelShown"], true);
    EXPECT_EQ(shown["flatShown"], false);
    EXPECT_EQ(shown["path"], skin);
    const std::string view = "App/Canvas/Panels/SkinDetailPanel/Content/Preview/PreviewArea/SkinModelPreview/ModelView";
    const json rect = Send({{"cmd", "get"}, {"path", view}})["rect"];
    // Picks the centre of the model's view: a rect of 20, 300, 400, 600 gives the point 220, 600.
    // A hit on an object of the player model shows that it is really drawn there, beyond what the
    // modelShown flag claims.
    const json pick = Send({{"cmd", "pick"}, {"x", rect[0].get<double>() + rect[2].get<double>() / 2},
                            {"y", rect[1].get<double>() + rect[3].get<double>() / 2}});
    EXPECT_EQ(pick["hit"], true) << pick.dump();
    EXPECT_NE(pick["object"].get<std::string>().find("PlayerModel"), std::string::npos) << pick.dump();
}

}  // namespace
