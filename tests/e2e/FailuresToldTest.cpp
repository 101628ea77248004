// Failed installs, downloads and exports are told on screen, through the real binary
// with a fake opener, against the storage emulator with failing and cut-short paths;
// damaged cached files are set aside and fetched again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"

using nlohmann::json;
using nlohmann::ordered_json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;
namespace fs = std::filesystem;

namespace {

// Object paths in the app's scene, as the tap and drag commands take them. Those ending in a slash
// are prefixes: a test appends the button's name, so MENU + "BtnGroup0" is the tile of group 0.
const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string MENU_SCROLL = "App/Canvas/Panels/MenuPanel/Content/Groups";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string MOD_BAR = "App/Canvas/Panels/DetailPanel/Content/ActionBar/";
const std::string SKIN_BAR = "App/Canvas/Panels/SkinDetailPanel/Content/ActionBar/";
const std::string YES = "App/Canvas/DownloadQuestion/Sheet/BtnYes";
// Each of these mods gets one fixed condition in SetUpTestSuite: a command-line path of the
// emulator, or a file placed in the app's data folder. A test that needs another condition should
// take another file, because the conditions hold for the whole suite.
const std::string FAILING_MOD = "mods/source/tools-1.mcaddon";
const std::string TRUNCATED_MOD = "mods/source/tools-2.mcaddon";
const std::string CACHED_MOD = "mods/source/tools-3.mcaddon";
const std::string DAMAGED_MOD = "mods/source/tools-4.mcaddon";
const std::string STALLED_MOD = "mods/source/tools-5.mcaddon";  // half the body, then nothing
const std::string HUNG_MOD = "mods/source/tools-6.mcaddon";     // no answer at all

// The tests share one temporary folder, one emulator and one running app, so toasts, installs and
// gallery entries pile up from test to test. That is why the tests look at the last entry, or
// compare a count with the one taken before the step. The emulator's faults are set when it
// starts; the opener's outcome can be changed at any moment through its status file.
class FailuresTold : public ::testing::Test {
protected:
    // Plain pointers, so that TearDownTestSuite decides the order in which they go.
    static inline testing_support::TempFolder* _folder = nullptr;
    static inline EmulatorProcess* _emulator = nullptr;
    static inline AppProcess* _app = nullptr;

    static std::string Folder() { return _folder->Path(); }
    static std::string Data() { return Folder() + "/data"; }
    static std::string Opener() { return Folder() + "/opener"; }
    static std::string OpenerExit() { return Folder() + "/opener-exit"; }

    static void SetUpTestSuite() {
        // The order of this set-up matters. The folder comes first because the path helpers read
        // it, the emulator comes before the config that is written from it, and the cached files
        // are in place before the app starts.
        _folder = new testing_support::TempFolder();
        namespace sample = testing_support::sample;
        ASSERT_NO_FATAL_FAILURE(sample::WriteCatalog(*_folder));
        // The fake opener exits with the status written in a file beside it.
        _folder->Write("opener", "#!/bin/sh\nexit $(cat '" + OpenerExit() + "')\n");
        ::chmod(Opener().c_str(), 0755);
        // The script reads this file each time it runs, so a test changes the next outcome by
        // rewriting it, without restarting the app.
        _folder->Write("opener-exit", "0");
        // SkinAtTheEnd lists the catalog's skin folder, so WriteCatalog must have run by now.
        _emulator = new EmulatorProcess(sample::EmulatorArgs(
            *_folder, {"--fail-path", FAILING_MOD, "--truncate-path", TRUNCATED_MOD, "--fail-path", SkinAtTheEnd(0),
                       "--stall-path", STALLED_MOD, "--hang-path", HUNG_MOD, "--request-log", Folder() + "/requests.jsonl"}));
        sample::WriteConfig(*_folder, *_emulator,
                            {{"gallery.folder", Folder() + "/pictures"},
                             // Loopback moves every byte at once: two quiet seconds mean the transfer is dead.
                             {"http.stall_timeout_s", 2},
                             {"game.opener", Opener()}});
        // The app keeps a downloaded file under its data folder at the same relative path as in
        // the catalog. Copying the originals there makes both mods look downloaded before the app
        // has fetched anything.
        for (const std::string& mod : {CACHED_MOD, DAMAGED_MOD}) {
            fs::create_directories(fs::path(Data() + "/" + mod).parent_path());
            fs::copy_file(Folder() + "/app/" + mod, Data() + "/" + mod);
        }
        // The file stays in place but has no bytes, which is the damage the third test is about.
        fs::resize_file(Data() + "/" + DAMAGED_MOD, 0);
        _app = new AppProcess({"--scene", "app", "--data-dir", Data(), "--config", Folder() + "/config.json"},
                              Folder() + "/app.log");
        // Lets the start-up work finish before the first test taps anything.
        _app->Send({{"cmd", "wait"}, {"seconds", 3}});
        _app->Send({{"cmd", "idle"}, {"timeout", 30}});
    }
    static void TearDownTestSuite() {
        // The pointer is null when set-up stopped early. The app ends before the emulator it talks
        // to and before the folder that holds its data and log.
        if (_app) _app->Quit();
        delete _app;
        delete _emulator;
        delete _folder;
    }
    void SetUp() override {
        // Panel 10 is the menu. A test may end on a detail page, and Open needs the menu's tiles,
        // so the menu button is pressed unless the menu already shows.
        if (Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"] != 10) Tap(BTN_MENU);
    }

    /// The skins of the sample catalog by file name, from the end: their cards are not
    /// made while the list shows its start, so nothing fetches them by itself.
    static std::string SkinAtTheEnd(size_t fromEnd) {
        // Directory order is unspecified, so the names are sorted to give the same skin on each
        // call. With 5 skins, 0 gives index 4 and 1 gives index 3; asking for more than there are
        // wraps the index around and at() throws.
        std::vector<std::string> skins;
        for (const auto& e : fs::directory_iterator(Folder() + "/app/skins/source")) skins.push_back(e.path().filename());
        std::sort(skins.begin(), skins.end());
        return "skins/source/" + skins.at(skins.size() - 1 - fromEnd);
    }
    /// The name the catalog gives the item of `source` (its first member), if any: skins
    /// have none and are named by their file.
    static std::string NameOf(const std::string& source) {
        // Needs ordered_json: plain json sorts members by key, and the first member would no
        // longer be the one the catalog wrote first.
        std::ifstream in(Folder() + "/app/content.json");
        // A std::function, because the lambda calls itself to walk the catalog depth first.
        std::function<std::string(const ordered_json&)> find = [&](const ordered_json& node) -> std::string {
            // An object can name an item only when its first member is a string. If that first
            // member is the source itself, the item has no name and the result is empty.
            if (node.is_object() && !node.empty() && node.begin().value().is_string())
                for (const auto& [member, value] : node.items())
                    if (value == source) return node.begin().value() == source ? "" : node.begin().value();
            // An empty result counts as "not found here", so the walk goes on with the next child
            // and the first name found wins.
            if (node.is_structured())
                for (const auto& child : node)
                    if (std::string name = find(child); !name.empty()) return name;
            return {};
        };
        return find(ordered_json::parse(in));
    }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A
    // refused command therefore fails the test, but the test runs on with the answer it got.
    static json Send(const json& c) {
        json answer = _app->Send(c);
        EXPECT_EQ(answer["ok"], true) << c.dump() << " -> " << answer.dump();
        return answer;
    }
    static json Probe() { return Send({{"cmd", "inspect"}, {"probe", "actions"}})["actions"]; }
    // The wait is just over the one second during which a pressed button ignores another press;
    // without it the next tap could be lost.
    static void Tap(const std::string& path) {
        Send({{"cmd", "tap"}, {"path", path}});
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
    }
    // The extra frames let the screen show what the finished work changed.
    static void Idle() {
        Send({{"cmd", "idle"}, {"timeout", 30}});
        Send({{"cmd", "frames"}, {"n", 3}});
    }
    // Must start on the menu. It finds the group's tile, scrolling if needed, then opens the item
    // by its source, so the item's card need not be in view.
    static void Open(int group, const std::string& source) {
        for (int i = 0; i < 6; ++i) {
            // Goes through _app directly, since a refused tap is expected while the tile is
            // scrolled out of reach and must not fail the test. The answer decides whether to drag
            // and try again.
            if (_app->Send({{"cmd", "tap"}, {"path", MENU + "BtnGroup" + std::to_string(group)}})["ok"] == true) break;
            Send({{"cmd", "drag"}, {"path", MENU_SCROLL}, {"dx", 0}, {"dy", 300}, {"frames", 10}});
            Send({{"cmd", "wait"}, {"seconds", 1}});
        }
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
        Send({{"cmd", "openitem"}, {"source", source}});
        Send({{"cmd", "frames"}, {"n", 2}});
    }
    static json Installs() { return Send({{"cmd", "installs"}})["installs"]; }
    static json Toasts() { return Send({{"cmd", "toasts"}})["toasts"]; }
    static std::string LastToast() {
        const json toasts = Toasts();
        return toasts.empty() ? "" : toasts.back()["text"].get<std::string>();
    }
    /// The last hand-over once its outcome is in (the opener runs in real time).
    static json SettledInstall() {
        // The deadline is in real time because the opener is a real process. If it passes, the
        // unfinished entry is returned and the caller's checks fail, where an open-ended loop
        // would hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        json installs = Installs();
        while (!installs.empty() && installs.back()["done"] != true && std::chrono::steady_clock::now() < deadline) {
            Send({{"cmd", "frames"}, {"n", 1}});
            installs = Installs();
        }
        Send({{"cmd", "frames"}, {"n", 2}});  // the toast follows the outcome
        // Null when nothing was ever handed over.
        return installs.empty() ? json() : installs.back();
    }
    static bool Cached(const std::string& source) { return fs::exists(Data() + "/" + source); }
    // Lists files beside the source whose names contain its file name, so the file itself and
    // suffixed forms such as "tools-4.mcaddon.damaged" both count. A folder that was never made
    // gives an empty list, where iterating over it would throw.
    static std::vector<std::string> Leftovers(const std::string& source) {
        std::vector<std::string> names;
        const fs::path file = Data() + "/" + source;
        if (!fs::exists(file.parent_path())) return names;
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().find(file.filename().string()) != std::string::npos)
                names.push_back(e.path().filename());
        return names;
    }
};

// Begins with an install that works, to show that the opener is reached and that success is
// silent, and then breaks the opener in two ways.
TEST_F(FailuresTold, AnInstallTheOpenerFailsIsToldAndTheButtonKeepsItsLabel) {
    Open(0, CACHED_MOD);
    ASSERT_EQ(Probe()["buttonLabels"][0], "Install");

    _folder->Write("opener-exit", "0");
    const size_t toasts = Toasts().size();
    Tap(MOD_BAR + "BtnAction");
    json install = SettledInstall();
    EXPECT_EQ(install["path"], Data() + "/" + CACHED_MOD);
    EXPECT_EQ(install["ok"], true);
    EXPECT_TRUE(install["error"].is_null());
    EXPECT_EQ(Toasts().size(), toasts) << "a hand-over that worked says nothing";

    // The arrange steps change the shared opener, so the order counts: the second case moves it
    // away, and a case added after it would find none.
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string error, toast;
    } cases[] = {
        {"the opener has no handler", [] { _folder->Write("opener-exit", "4"); }, "exited with status 4",
         "The game did not take the file. Check that the game is installed, then press Install again."},
        {"no opener is installed", [] { fs::rename(Opener(), Opener() + ".gone"); }, "cannot start",
         "Could not open the game: no program to open files is installed. Install xdg-utils, then press Install again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        Tap(MOD_BAR + "BtnAction");
        install = SettledInstall();
        EXPECT_EQ(install["ok"], false);
        // Only part of the error is compared; the toast, which the user reads, is compared whole.
        EXPECT_NE(install["error"].get<std::string>().find(c.error), std::string::npos) << install;
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(Probe()["buttonLabels"][0], "Install");
    }
    // Puts the opener back, since a later test hands over a file too.
    fs::rename(Opener() + ".gone", Opener());
    _folder->Write("opener-exit", "0");
}

// Each case takes the same path: open the page, press the button, answer Yes, wait for the
// failure. The label column says which of the probed button labels belongs to that page, 0 for
// mods and 1 for skins.
TEST_F(FailuresTold, AFailedDownloadIsToldByNameTheButtonSaysDownloadAndNothingIsKept) {
    struct Case {
        std::string name;
        int group;
        std::string source, bar;
        int label;
    } cases[] = {
        {"a server error", 0, FAILING_MOD, MOD_BAR, 0},
        {"a body cut short", 0, TRUNCATED_MOD, MOD_BAR, 0},
        {"a connection that goes quiet mid-body", 0, STALLED_MOD, MOD_BAR, 0},
        {"a service that never answers", 0, HUNG_MOD, MOD_BAR, 0},
        {"a skin", 2, SkinAtTheEnd(0), SKIN_BAR, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.group, c.source);
        Tap(c.bar + "BtnAction");
        // Fatal, because without the question there is no Yes to tap.
        ASSERT_EQ(Probe()["popupShown"], true);
        Send({{"cmd", "tap"}, {"path", YES}});
        // The quiet and silent paths end through the two-second stall timeout in the config, well
        // inside the 30 seconds allowed here.
        Idle();
        const json p = Probe();
        EXPECT_EQ(p["buttonLabels"][c.label], "Download");
        EXPECT_EQ(p["overlayShown"], false);
        // Falls back to the file name without its extension, as "tools-1" would come from
        // "mods/source/tools-1.mcaddon".
        std::string name = NameOf(c.source);
        if (name.empty()) name = fs::path(c.source).stem().string();
        EXPECT_EQ(LastToast(), "Could not download \"" + name + "\". Check your connection and free storage space, then press Download again.");
        EXPECT_EQ(Leftovers(c.source), std::vector<std::string>{}) << "nothing partial is kept";
        // SetUp runs once per test, not once per case, so the loop itself returns to the menu for
        // the next Open.
        Tap(BTN_MENU);
    }
}

TEST_F(FailuresTold, ADamagedCachedFileIsSetAsideAndDownloadedAgainBeforeItIsHandedOver) {
    Open(0, DAMAGED_MOD);
    // Counted before the press, to prove that the empty file was not handed over.
    const size_t installs = Installs().size();
    Tap(MOD_BAR + "BtnAction");
    EXPECT_EQ(Probe()["popupShown"], true) << "an empty file does not count as cached";
    EXPECT_EQ(Installs().size(), installs);
    EXPECT_TRUE(fs::exists(Data() + "/" + DAMAGED_MOD + ".damaged"));

    Send({{"cmd", "tap"}, {"path", YES}});
    Idle();
    // Matching the size of the catalog's own file shows the download replaced the empty one.
    EXPECT_EQ(fs::file_size(Data() + "/" + DAMAGED_MOD), fs::file_size(Folder() + "/app/" + DAMAGED_MOD));
    // The second press finds a whole file, so it hands it over without asking.
    Tap(MOD_BAR + "BtnAction");
    EXPECT_EQ(Probe()["popupShown"], false);
    EXPECT_EQ(SettledInstall()["path"], Data() + "/" + DAMAGED_MOD);
}

TEST_F(FailuresTold, ADamagedCachedSkinIsFetchedAgainBeforeItIsExportedOrInstalled) {
    // Not the last skin: the emulator is told to fail that one, and this download has to succeed.
    const std::string skin = SkinAtTheEnd(1);
    fs::create_directories(fs::path(Data() + "/" + skin).parent_path());
    // Starts with the PNG signature, so looking at the first bytes alone would not reveal the
    // damage. It is written before the page opens, while the app is already running.
    std::ofstream(Data() + "/" + skin, std::ios::binary) << "\x89PNG\r\n\x1a\n but the rest is noise";
    Open(2, skin);
    Tap(SKIN_BAR + "BtnExport");
    EXPECT_EQ(Probe()["IsExportToGallery"], true) << "a damaged skin is not cached: the export downloads it";
    Send({{"cmd", "tap"}, {"path", YES}});
    Idle();
    // The export goes on by itself once the download is in; its picture is the newest gallery
    // entry.
    const json gallery = Send({{"cmd", "gallery"}})["gallery"];
    ASSERT_FALSE(gallery.empty());
    EXPECT_EQ(fs::file_size(gallery.back()["path"].get<std::string>()), fs::file_size(Folder() + "/app/" + skin));
    Send({{"cmd", "wait"}, {"seconds", 2.1}});
}

TEST_F(FailuresTold, AWallpaperWhosePictureIsNotInYetSaysSo) {
    Open(8, "wallpapers/wallpaper-4.jpg");
    // The order matters: a fetch still running could put the file back after it is removed.
    Idle();  // what the card and the page fetch has landed
    fs::remove(Data() + "/wallpapers/wallpaper-4.jpg");
    Tap(MOD_BAR + "BtnAction");
    EXPECT_EQ(LastToast(), "This wallpaper is not downloaded yet. Wait until its picture shows, then try again.");
}

}  // namespace
