// Runs without the storage service, through the real binary and the storage emulator:
// the kept catalog serves, the banner offers Retry, unchanged files are not fetched
// again, and a first start with nothing kept still opens what needs no catalog.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"
#include "engine/gfx/PngCodec.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;
namespace sample = testing_support::sample;

namespace {

const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string BANNER = "App/Canvas/Panels/ListPanel/OfflineBanner";
const std::string DIALOG = "App/Canvas/NoClickBeforeLoadContent/CatalogRetry";
// The member of content.json that holds the mods, as an object of subgroups that each hold their
// items; MAPS_KEY is the same for the maps.
const std::string MODS_KEY = "9cuc-";
const std::string MOD_BAR = "App/Canvas/Panels/DetailPanel/Content/ActionBar/";
const std::string LIST = "App/Canvas/Panels/ListPanel/Content/";
const std::string MAPS_KEY = "ftkp";
const std::string SERVERS_LIST = "App/Canvas/Panels/ServersPanel/Content/List";
const std::string SERVERS_BANNER = "App/Canvas/Panels/ServersPanel/OfflineBanner";
const std::string ADDON_CARDS = "App/Canvas/Panels/AddonsPanel/Content/AddonsScreen/Cards";

// The index is the card's place among its siblings, so it changes when the list gets a new card
// before it.
std::string MobCard(size_t i) { return ADDON_CARDS + "/Viewport/Content/MobCard[" + std::to_string(i) + "]"; }

// Each test has a folder of its own with two sides: app/ is what the service publishes and the
// tests edit, data/ is what the app stores. Apps started one after the other in a test share
// data/, so a later start finds what an earlier run kept. Stopping the emulator takes the service
// away, and starting it again on the same port brings it back.
class Offline : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure inside a helper returns only from that helper; the macro ends this
        // function too. The same holds for the other places where it wraps a call.
        ASSERT_NO_FATAL_FAILURE(sample::WriteCatalog(_folder));
        _folder.Write("opener", "#!/bin/sh\nexit 0\n");
        fs::permissions(_folder.Path() + "/opener", fs::perms::owner_all);
    }

    std::string AppRoot() const { return _folder.Path() + "/app"; }
    std::string Data() const { return _folder.Path() + "/data"; }
    // The copy under .kept/ is separate from a file of the same name directly in the data folder,
    // so a test can delete one and leave the other.
    std::string Kept(const std::string& file) const { return Data() + "/.kept/" + file; }
    std::string RequestLog() const { return _folder.Path() + "/requests.jsonl"; }

    std::unique_ptr<EmulatorProcess> StartEmulator(int port = 0) {
        std::vector<std::string> faults = {"--request-log", RequestLog()};
        // With port 0 no port is passed and callers ask the emulator which one it has. A running
        // app knows the service only by the address in its configuration, so a service that comes
        // back must be given the earlier port.
        if (port) faults.insert(faults.end(), {"--port", std::to_string(port)});
        return std::make_unique<EmulatorProcess>(sample::EmulatorArgs(_folder, faults));
    }
    /// The configuration for a service at `port`, with the manifest's catalog paths and
    /// the members of `extra`.
    std::string WriteConfig(int port, json extra = json::object()) {
        // `extra` is a copy, so the caller's object stays as it was while the opener is added.
        extra["game.opener"] = _folder.Path() + "/opener";
        return sample::WriteConfigFor(_folder, _folder, "http://127.0.0.1:" + std::to_string(port), extra);
    }
    /// The configuration for a service at `port` with the player lookup's hosts at `lookupPort`.
    std::string WriteConfigWithLookup(int port, int lookupPort) {
        const std::string url = "http://127.0.0.1:" + std::to_string(lookupPort);
        return WriteConfig(port, {{"lookup", {{"account_api_url", url}, {"session_url", url + "/"}}}});
    }
    std::unique_ptr<AppProcess> StartApp(const std::string& config) {
        return std::make_unique<AppProcess>(
            std::vector<std::string>{"--scene", "app", "--data-dir", Data(), "--config", config},
            _folder.Path() + "/app.log");
    }

    static json Catalog(AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]; }
    static bool Active(AppProcess& app, const std::string& path) {
        // The object's own switch, whatever its parents are. That is why the tests can see the
        // list's banner switched on while the menu is still the panel shown.
        return app.Send({{"cmd", "get"}, {"path", path}})["activeSelf"] == true;
    }
    /// Steps virtual time until `done` holds (the downloader's retries take virtual
    /// seconds, the loopback answers take real ones).
    static bool WaitFor(AppProcess& app, const std::function<bool()>& done) {
        // The limit counts real time, since virtual seconds pass as fast as the app can step them.
        // The condition is tested first, so one that already holds costs no step, and it is called
        // again after each step, so it has to read the app's state afresh.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app.Send({{"cmd", "wait"}, {"seconds", 0.5}});
            app.Send({{"cmd", "idle"}, {"timeout", 30}});
        }
        return true;
    }
    static bool LogHas(AppProcess& app, const std::string& text) {
        const json log = app.Send({{"cmd", "log"}, {"since", 0}});
        for (auto& line : log["lines"])
            if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    static void Tap(AppProcess& app, const std::string& path) {
        // Not fatal: a refused tap is reported with its path and the test goes on. The wait
        // outlasts the one-second block on a pressed button, so the same button can be tapped
        // again next.
        EXPECT_EQ(app.Send({{"cmd", "tap"}, {"path", path}})["ok"], true) << path;
        app.Send({{"cmd", "wait"}, {"seconds", 1.05}});
    }
    /// Download answers of the request log for one storage path, by status.
    std::vector<int> Answers(const std::string& storagePath) const {
        std::vector<int> statuses;
        std::ifstream in(RequestLog());
        for (std::string line; std::getline(in, line);) {
            const json entry = json::parse(line);
            if (entry["path"] != "/2/files/download") continue;
            // The file asked for is not in the request's path but in this header, which is JSON
            // inside a JSON string and so is parsed a second time. An entry without the header
            // falls back to an empty object and is passed over.
            const json arg = json::parse(entry["headers"].value("Dropbox-API-Arg", "{}"));
            if (arg.value("path", "") == "/" + storagePath) statuses.push_back(entry["status"]);
        }
        return statuses;
    }
    /// One run online: the catalog fetched and kept; quits.
    void RunOnline(int port, const std::function<void(AppProcess&)>& during = {}) {
        auto app = StartApp(WriteConfig(port));
        ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["source"] == "network"; }));
        // The catalog has five files, each fetched by itself. Waiting for all five times before
        // quitting makes sure that the next start does not find only some of them kept.
        ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["fetchedAt"].size() == 5; }));
        if (during) during(*app);
        EXPECT_EQ(app->Quit(), 0);
    }
    /// A run online that keeps the catalog, then the app started with the service gone,
    /// serving the kept catalog. `port` is the service's, for bringing it back.
    void StartOfflineAfterARunOnline(int& port, std::unique_ptr<AppProcess>& app) {
        {
            // The emulator lives in this inner block, so it is stopped before the app below
            // starts. `port` and `app` are handed back by reference because fatal assertions need
            // a function that returns void.
            auto emulator = StartEmulator();
            port = emulator->Port();
            ASSERT_NO_FATAL_FAILURE(RunOnline(port));
        }
        app = StartApp(WriteConfig(port));
        // Being offline is not enough: the list is waited for as well, since the callers read
        // items from it at once.
        ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == true && !Catalog(*app)["ModsList"].empty(); }));
    }
    // Counts what is published at the moment of the call, so a test that edits the file calls this
    // before the edit and expects mods - 1 after dropping one.
    size_t ModsInFile() const {
        std::ifstream in(AppRoot() + "/content.json");
        const json content = json::parse(in);
        size_t n = 0;
        for (auto& [subgroup, items] : content.at(MODS_KEY).items()) n += items.size();
        return n;
    }

    /// A servers file of the named servers, in order; a server keeps its port by name.
    void WriteServers(const std::vector<std::string>& names) {
        json servers = json::array();
        for (size_t i = 0; i < names.size(); ++i)
            servers.push_back({{"u82qygu47g", names[i] + ".example.invalid"},
                               {"cxn", std::to_string(19000 + std::hash<std::string>{}(names[i]) % 1000)},
                               {"hbqf7p", names[i]},
                               {"q0w0ee5nw", "servers/icons/server-" + std::to_string(i % 5) + ".tex"},
                               {"s1-w", "About " + names[i]}});
        _folder.Write("app/servers.json", servers.dump());
    }
    static std::vector<std::string> Numbered(const std::string& prefix, int n) {
        // Numbering starts at 0: 20 names with the prefix "Server " end at "Server 19".
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(prefix + std::to_string(i));
        return names;
    }
    /// The screen rect `[x, y, w, h]` of the card whose `member` in `cards` (a probe's
    /// list, in child order) is `value`, found by `pathOf(index)`; null when none.
    static json RectOfCard(AppProcess& app, const json& cards, const std::string& member, const std::string& value,
                           const std::function<std::string(size_t)>& pathOf) {
        // The index in the probe's list is used as the index in the path, so the two have to be in
        // the same order. The path is built by the caller because server cards bring their own
        // while mob cards are found by number.
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i][member] == value) return app.Send({{"cmd", "get"}, {"path", pathOf(i)}})["rect"];
        return nullptr;
    }
    /// Lets the app run frame by frame until `done` holds, so the frame in which it
    /// first holds is the one on screen (no idle: that would run past it).
    static bool FrameUntil(AppProcess& app, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // One frame at a time: larger steps could run past the frame in which the condition
            // first holds.
            app.Send({{"cmd", "frames"}, {"n", 1}});
        }
        return true;
    }
    /// The RGBA pixels of a screenshot inside `rect` (screen pixels, origin bottom-left).
    std::vector<uint8_t> Shot(AppProcess& app, const std::string& name, const json& rect) {
        const std::string file = _folder.Path() + "/" + name + ".png";
        EXPECT_EQ(app.Send({{"cmd", "screenshot"}, {"file", file}})["ok"], true);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const engine::DecodeResult png = engine::PngCodec::Decode(bytes.data(), bytes.size());
        EXPECT_TRUE(png.Ok) << png.Error;
        std::vector<uint8_t> out;
        const int x0 = static_cast<int>(rect[0].get<double>()), w = static_cast<int>(rect[2].get<double>());
        const int yBottom = static_cast<int>(rect[1].get<double>()), h = static_cast<int>(rect[3].get<double>());
        const int c = png.Image.Channels;
        // The rect counts from the bottom and the picture's rows from the top, so the range is
        // turned over: with a height of 1000, a rect at y 100 that is 200 high covers the rows 700
        // to 899. The rect has to lie within the picture.
        for (int y = png.Image.Height - (yBottom + h); y < png.Image.Height - yBottom; ++y)  // top row first
            for (int x = x0; x < x0 + w; ++x)
                for (int k = 0; k < c; ++k)
                    out.push_back(png.Image.Pixels[(static_cast<size_t>(y) * png.Image.Width + x) * c + k]);
        return out;
    }
    /// Every picture of the catalog on disk, as after an earlier run that showed them all.
    void CopyPictures(const std::string& folder) {
        for (const auto& e : fs::recursive_directory_iterator(AppRoot() + "/" + folder)) {
            if (!e.is_regular_file()) continue;
            // Keeps the path relative to the published folder, because the app looks for a stored
            // file under its storage path within the data folder.
            const fs::path target = Data() + "/" + fs::relative(e.path(), AppRoot()).string();
            fs::create_directories(target.parent_path());
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
        }
    }
    ordered_json Content() const {
        std::ifstream in(AppRoot() + "/content.json");
        // Ordered on purpose: a plain json object sorts its members by key, and writing that back
        // would change the order of subgroups and items that the app shows.
        return ordered_json::parse(in);
    }
    static json Navigation(AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]; }
    static json ListCards(AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["cards"]; }

    /// Two screen rects alike to within half a pixel.
    static bool SamePlace(const json& a, const json& b) {
        // RectOfCard gives null for a card it did not find; such a value counts as a different
        // place instead of throwing at the number conversion below.
        if (!a.is_array() || !b.is_array() || a.size() != 4 || b.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if (std::abs(a[i].get<double>() - b[i].get<double>()) > 0.5) return false;
        return true;
    }
    /// A slow drag, so the list stops about where the finger left it.
    static void Drag(AppProcess& app, const std::string& path, double dy) {
        app.Send({{"cmd", "drag"}, {"path", path}, {"dx", 0}, {"dy", dy}, {"frames", 60}});
        app.Send({{"cmd", "wait"}, {"seconds", 10}});  // virtual time: the inertia dies away
    }

    // The app and the emulator are locals of the test bodies, so they are gone before the fixture
    // and its folder are destroyed.
    testing_support::TempFolder _folder;
};

TEST_F(Offline, TheKeptCatalogServesWithoutTheServiceAndRetrySwapsInTheFreshOneKeepingFavourites) {
    auto emulator = StartEmulator();
    const int port = emulator->Port();
    std::string favourite;
    // The favourite is marked in this first run. It has to survive the restart on the kept catalog
    // and then the change to the fresh one.
    RunOnline(port, [&](AppProcess& app) {
        const json catalog = Catalog(app);
        EXPECT_EQ(catalog["offline"], false);
        for (auto& [file, at] : catalog["fetchedAt"].items()) EXPECT_TRUE(at.is_string()) << file;
        favourite = catalog["ModsList"][0]["UrlPathSource"];
        EXPECT_EQ(app.Send({{"cmd", "favorite"}, {"key", favourite}})["ok"], true);
    });
    const size_t mods = ModsInFile();
    fs::create_directories(fs::path(Data() + "/" + favourite).parent_path());
    // Puts the item's file where a download would have stored it, so that it can be installed with
    // the service gone.
    fs::copy_file(AppRoot() + "/" + favourite, Data() + "/" + favourite, fs::copy_options::overwrite_existing);
    for (const char* file : {"content.json", "servers.json", "wallpapers.json", "addonmaker.json", "names.json"})
        EXPECT_TRUE(fs::exists(Kept(file))) << file;
    // Stops the service; its port number is kept for the configuration and for the return further
    // down.
    emulator.reset();

    auto app = StartApp(WriteConfig(port));
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == true && !Catalog(*app)["ModsList"].empty(); }));
    json catalog = Catalog(*app);
    EXPECT_EQ(catalog["source"], "kept");
    EXPECT_EQ(catalog["ClickBlockerShown"], false);
    EXPECT_EQ(catalog["ModsList"].size(), mods);
    EXPECT_EQ(catalog["ModsList"][0]["IsFavorites"], true);
    EXPECT_TRUE(catalog["fetchedAt"]["content.json"].is_string());
    EXPECT_TRUE(Active(*app, BANNER));
    EXPECT_FALSE(Active(*app, DIALOG));
    const std::string bannerText =
        app->Send({{"cmd", "get"}, {"path", BANNER + "/Message"}})["text"].get<std::string>();
    EXPECT_NE(bannerText.find("Offline"), std::string::npos) << bannerText;

    // An item whose file is on disk installs without the service.
    Tap(*app, MENU + "BtnGroup0");
    app->Send({{"cmd", "openitem"}, {"source", favourite}});
    app->Send({{"cmd", "frames"}, {"n", 2}});
    Tap(*app, MOD_BAR + "BtnAction");
    json installs;
    // The newest record is asked for again at each step, as the install finishes some time after
    // the tap.
    ASSERT_TRUE(WaitFor(*app, [&] {
        installs = app->Send({{"cmd", "installs"}})["installs"];
        return !installs.empty() && installs.back()["done"] == true;
    }));
    EXPECT_EQ(installs.back()["path"], Data() + "/" + favourite);
    EXPECT_EQ(installs.back()["ok"], true);
    Tap(*app, "App/Canvas/Panels/DetailPanel/TitleBar/BtnBack");

    // One whose file is not on disk says it could not be downloaded, and keeps nothing.
    const std::string missing = catalog["ModsList"][1]["UrlPathSource"];
    // The case needs an item that has never been stored; with the file on disk the button would
    // install it and no download would fail.
    ASSERT_FALSE(fs::exists(Data() + "/" + missing));
    app->Send({{"cmd", "openitem"}, {"source", missing}});
    app->Send({{"cmd", "frames"}, {"n", 2}});
    Tap(*app, MOD_BAR + "BtnAction");
    Tap(*app, "App/Canvas/DownloadQuestion/Sheet/BtnYes");
    json actions;
    ASSERT_TRUE(WaitFor(*app, [&] {
        actions = app->Send({{"cmd", "inspect"}, {"probe", "actions"}})["actions"];
        // The overlay goes once the attempt is over. The label then has to read "Download" again,
        // so that the player can try once more.
        return actions["overlayShown"] == false;
    }));
    EXPECT_EQ(actions["buttonLabels"][0], "Download");
    const json toasts = app->Send({{"cmd", "toasts"}})["toasts"];
    ASSERT_FALSE(toasts.empty());
    // Compares only the beginning of the toast, up to the opening quote, since what follows
    // depends on the item.
    EXPECT_EQ(toasts.back()["text"].get<std::string>().rfind("Could not download \"", 0), 0u) << toasts.back();
    EXPECT_FALSE(fs::exists(Data() + "/" + missing));
    Tap(*app, "App/Canvas/Panels/DetailPanel/TitleBar/BtnBack");

    // The publisher drops one mod; the service comes back on the same address.
    {
        std::ifstream in(AppRoot() + "/content.json");
        ordered_json content = ordered_json::parse(in);
        ordered_json& lastGroup = content[MODS_KEY].back();
        // Takes the last item of the last group, so the first one, which is the favourite, stays
        // at index 0 and the count falls by exactly one.
        lastGroup.erase(std::prev(lastGroup.end()).key());
        _folder.Write("app/content.json", content.dump());
    }
    // Drops the entries of the first run, so the answers read below come from the restarted
    // service alone.
    fs::remove(RequestLog());
    emulator = StartEmulator(port);
    Tap(*app, BANNER + "/BtnRetry");
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));
    catalog = Catalog(*app);
    EXPECT_EQ(catalog["source"], "network");
    EXPECT_EQ(catalog["ModsList"].size(), mods - 1);
    EXPECT_EQ(catalog["ModsList"][0]["UrlPathSource"], favourite);
    EXPECT_EQ(catalog["ModsList"][0]["IsFavorites"], true);
    EXPECT_FALSE(Active(*app, BANNER));
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"], 0);  // still on the list
    // Only the changed file came down again; the others were answered "not modified".
    // (The automatic check may have asked too, so only the last answer counts.)
    for (const char* file : {"content.json", "servers.json", "names.json"}) {
        const std::vector<int> answers = Answers(file);
        ASSERT_FALSE(answers.empty()) << file;
        // The kept revision still matches for the files that were not edited, which gives 304;
        // content.json was rewritten and has to come whole, with 200.
        EXPECT_EQ(answers.back(), std::string(file) == "content.json" ? 200 : 304) << file;
    }
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AFirstStartWithNothingKeptShowsTheDialogAndWhatNeedsNoCatalogStillOpens) {
    // Nothing listens on this port and no earlier run has filled the data folder, so the app has
    // neither a service nor a kept copy.
    auto app = StartApp(WriteConfig(testing_support::ClosedLoopbackPort()));
    ASSERT_TRUE(WaitFor(*app, [&] { return Active(*app, DIALOG); }));
    EXPECT_EQ(Catalog(*app)["offline"], true);
    EXPECT_TRUE(Catalog(*app)["source"].is_null());
    // Leaving the dialog must also lift the click blocker, or the tiles below could not be tapped.
    Tap(*app, DIALOG + "/BtnContinue");
    EXPECT_EQ(Catalog(*app)["ClickBlockerShown"], false);
    struct Case {
        int group, panel;
    };
    // The two groups that open without a catalog: 3 leads to panel 4 and 12 to panel 11.
    for (const Case c : {Case{3, 4}, Case{12, 11}}) {
        Tap(*app, MENU + "BtnGroup" + std::to_string(c.group));
        EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"], c.panel) << c.group;
        Tap(*app, BTN_MENU);
    }
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, NicknamesComeFromTheKeptNamesFileAndThePlayerLookupSaysItNeedsAConnection) {
    {
        auto emulator = StartEmulator();
        RunOnline(emulator->Port());
    }
    fs::remove(Data() + "/names.json");  // only the kept copy is left
    // The catalog service and the player lookup are both out of reach, each at a closed port.
    auto app = StartApp(WriteConfigWithLookup(testing_support::ClosedLoopbackPort(), testing_support::ClosedLoopbackPort()));
    // Each file is taken from its kept copy once its own download has failed for good.
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["sources"]["names.json"] == "kept"; }));

    const std::string page = "App/Canvas/Panels/NicknamesPanel/Content/";
    Tap(*app, MENU + "BtnGroup11");
    app->Send({{"cmd", "type"}, {"path", page + "Generator/Controls/Length"}, {"text", "6"}});
    app->Send({{"cmd", "endedit"}, {"path", page + "Generator/Controls/Length"}});
    Tap(*app, page + "Generator/Controls/BtnGenerate");
    const json generator = app->Send({{"cmd", "inspect"}, {"probe", "nicknames"}})["nicknames"]["generator"];
    // Shows that the names were really loaded: results alone could not tell a list that was never
    // read from one in which nothing fits.
    EXPECT_EQ(generator["namesLoaded"], true);
    EXPECT_FALSE(generator["results"].empty());

    Tap(*app, page + "Generator/Controls/BtnSearch");
    app->Send({{"cmd", "type"}, {"path", page + "Search/Controls/Name"}, {"text", "Steve"}});
    Tap(*app, page + "Search/Controls/BtnSearch");
    // The page itself says so, where the player would be.
    const auto message = [&] { return app->Send({{"cmd", "inspect"}, {"probe", "nicknames"}})["nicknames"]["search"]["message"]; };
    // The message is empty while the lookup is still under way, so the test waits for one to
    // appear before it compares the words.
    ASSERT_TRUE(WaitFor(*app, [&] { return !message().is_null(); }));
    EXPECT_EQ(message(), "No connection to the player service. Check your connection, then press Search again.");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AfterAFirstStartOfflineTheServersPageShownFillsOnceRetryBringsTheList) {
    // Started only to get a port that the configuration can name now and the service can take
    // later. It stops before the app starts, so nothing is ever kept.
    auto emulator = StartEmulator();
    const int port = emulator->Port();
    emulator.reset();
    auto app = StartApp(WriteConfig(port));
    ASSERT_TRUE(WaitFor(*app, [&] { return Active(*app, DIALOG); }));
    Tap(*app, DIALOG + "/BtnContinue");
    Tap(*app, MENU + "BtnGroup4");
    auto page = [&] { return app->Send({{"cmd", "inspect"}, {"probe", "servers"}})["servers"]; };
    EXPECT_EQ(page()["emptyState"], "No servers to show yet. They show here as soon as the list is in.");

    emulator = StartEmulator(port);
    Tap(*app, SERVERS_BANNER + "/BtnRetry");
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));
    // Waited for separately, because the page may take the new list in a later step than the one
    // that ends the offline state. The page is not left in between, so the cards have to come
    // without its being opened again.
    ASSERT_TRUE(WaitFor(*app, [&] { return !page()["cards"].empty(); })) << "no need to open the page again";
    const json shown = page();
    EXPECT_EQ(shown["cards"].size(), shown["items"].size());
    EXPECT_TRUE(shown["emptyState"].is_null());
    EXPECT_EQ(Navigation(*app)["panel"], 6);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, ADamagedKeptFileIsSetAsideThenFetchedWholeOrWithoutTheServiceTheDialogShows) {
    auto emulator = StartEmulator();
    const int port = emulator->Port();
    RunOnline(port);
    const size_t mods = ModsInFile();
    auto damage = [&] {
        // The header with its revision stays; the body is cut short.
        std::ifstream in(Kept("content.json"), std::ios::binary);
        std::string header;
        // The first line of a kept file is its header. With it left whole the app still offers the
        // old revision to the service, although the body after it can no longer be parsed.
        std::getline(in, header);
        std::ofstream(Kept("content.json"), std::ios::binary | std::ios::trunc) << header << "\n{\"" << MODS_KEY << "\":";
    };

    damage();
    std::ofstream(RequestLog(), std::ios::trunc).close();  // the emulator still appends to it
    {
        auto app = StartApp(WriteConfig(port));
        // A full list can only come from the service here, as the kept body is cut off.
        ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["ModsList"].size() == mods; }));
        EXPECT_EQ(Catalog(*app)["sources"]["content.json"], "network");
        EXPECT_TRUE(LogHas(*app, "set aside"));
        EXPECT_EQ(app->Quit(), 0);
    }
    EXPECT_TRUE(fs::exists(Kept("content.json.damaged")));
    // The first request carries the kept revision and is answered "not modified". The body then
    // turns out to be unusable, so a second request without that shortcut has to bring the whole
    // file.
    EXPECT_EQ(Answers("content.json"), (std::vector<int>{304, 200}));

    // The run above has stored a whole copy again, so it is damaged anew. With the service gone
    // there is nothing to replace it, and the app behaves as at a first start.
    damage();
    emulator.reset();
    auto app = StartApp(WriteConfig(port));
    ASSERT_TRUE(WaitFor(*app, [&] { return Active(*app, DIALOG); }));
    EXPECT_TRUE(Catalog(*app)["ModsList"].empty());
    EXPECT_TRUE(LogHas(*app, "set aside"));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, TheListOnScreenTakesTheFreshCatalogInOneFrameKeepingItsSubgroupAndTheItemAtItsTop) {
    auto emulator = StartEmulator();
    const int port = emulator->Port();
    RunOnline(port);
    emulator.reset();
    // With the pictures already on disk, no late picture can make the two screenshots below
    // differ.
    CopyPictures("maps/images");

    auto app = StartApp(WriteConfig(port));
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == true && !Catalog(*app)["MapsList"].empty(); }));
    Tap(*app, MENU + "BtnGroup1");
    Tap(*app, LIST + "SubGroupBar/Scroll/Viewport/Content/BtnSubGroup[3]");  // the first named: "Adventure"
    // Fixes the starting point for the later check: "Adventure" is button 3 now and must be found
    // as button 4 in the fresh catalog.
    ASSERT_EQ(Navigation(*app)["subGroupButtons"][3], "Adventure");
    Drag(*app, LIST + "ListModsMaps", 700);
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    json cards = ListCards(*app);
    // The card at the top of the view: the first one whose rect reaches below the view's top.
    const json view = app->Send({{"cmd", "get"}, {"path", LIST + "ListModsMaps"}})["rect"];
    // Rects begin at the bottom left, so the top edge is y plus height. The first card whose lower
    // edge lies under it is the first one that is at least partly in view.
    const double viewTop = view[1].get<double>() + view[3].get<double>();
    std::string top;
    json topRect;
    for (const json& card : cards) {
        const json rect = app->Send({{"cmd", "get"}, {"path", card["path"]}})["rect"];
        if (rect[1].get<double>() < viewTop) {
            top = card["UrlPathSource"];
            topRect = rect;
            break;
        }
    }
    ASSERT_FALSE(top.empty());
    // If the first card were still at the top, keeping the place would need no scrolling and the
    // test would show little.
    ASSERT_NE(cards[0]["UrlPathSource"], top) << "scrolled into the list";

    // The publisher puts a subgroup before "Adventure", a new map first in it (with a
    // picture already on disk), renames the map at the top and drops the last one.
    ordered_json content = Content();
    ordered_json& maps = content[MAPS_KEY];
    ordered_json& adventure = maps["Adventure"];
    ordered_json fresh = adventure.begin().value();
    // The item's first member is its name and the second its source path. They are taken by
    // position, which works because the ordered type keeps the order of the file.
    const std::string nameKey = fresh.begin().key();
    const std::string sourceKey = std::next(fresh.begin()).key();
    fresh[nameKey] = "Fresh Arrival";
    fresh[sourceKey] = "maps/source/fresh-arrival.mcworld";
    ordered_json renamed = ordered_json::object();
    for (auto& [key, item] : adventure.items())
        if (item[sourceKey] == top) item[nameKey] = "Renamed Map";
    adventure.erase(std::prev(adventure.end()).key());
    // New members go to the end of an ordered object, so putting something first means building a
    // new object and copying the old members in after it. The same is done for the items of
    // "Adventure".
    ordered_json reordered = ordered_json::object();
    reordered["Caves"] = ordered_json{{"maps-caves-0", fresh}};
    for (auto& [name, group] : maps.items()) reordered[name] = group;
    ordered_json withNew = ordered_json::object();
    withNew["maps-fresh"] = fresh;
    for (auto& [key, item] : reordered["Adventure"].items()) withNew[key] = item;
    reordered["Adventure"] = withNew;
    maps = reordered;
    _folder.Write("app/content.json", content.dump());
    std::vector<std::string> expected;
    for (auto& [key, item] : withNew.items()) expected.push_back(item[sourceKey]);

    const json banner = app->Send({{"cmd", "get"}, {"path", BANNER}})["rect"];
    // The list's view above the banner, which goes once every file is in.
    const json area = {view[0], banner[1].get<double>() + banner[3].get<double>(), view[2],
                       viewTop - (banner[1].get<double>() + banner[3].get<double>())};
    emulator = StartEmulator(port);
    // Sent without Tap's wait, which would let more than a second pass before FrameUntil could
    // look for the first frame with the fresh file.
    app->Send({{"cmd", "tap"}, {"path", BANNER + "/BtnRetry"}});
    ASSERT_TRUE(FrameUntil(*app, [&] { return Catalog(*app)["sources"]["content.json"] == "network"; }));
    const std::vector<uint8_t> first = Shot(*app, "first-frame", area);
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));
    app->Send({{"cmd", "wait"}, {"seconds", 3}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    const std::vector<uint8_t> settled = Shot(*app, "settled", area);
    // Compared pixel for pixel, so even a small shift or a card that is half faded in would fail.
    EXPECT_TRUE(first == settled) << "the first frame with the fresh catalog already looks as the list settles: "
                                     "no emptied list, no cards fading in, no jump";

    const json nav = Navigation(*app);
    EXPECT_EQ(nav["panel"], 0);
    // The bar now reads "All", "New", "Favorites", "Caves", "Adventure". A selection kept by
    // number would have landed on "Caves".
    EXPECT_EQ(nav["subGroupButtons"][4], "Adventure");
    EXPECT_EQ(nav["IDCurrentSubGroup"], 4) << "the same subgroup, found by its name";
    EXPECT_EQ(nav["selectedSubGroupButton"], 4);
    EXPECT_EQ(nav["list"], json(expected));
    cards = ListCards(*app);
    for (const json& card : cards)
        if (card["UrlPathSource"] == top) {
            EXPECT_EQ(card["Name"], "Renamed Map");
            // The new map stands before this one in the list, so the scroll offset has to change
            // for the card to stay where it was on screen.
            EXPECT_TRUE(SamePlace(app->Send({{"cmd", "get"}, {"path", card["path"]}})["rect"], topRect))
                << "the map at the top stays where it was";
        }
    EXPECT_EQ(cards[0]["Name"], "Fresh Arrival");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AFreshCatalogKeepsTheSearchTextAndShowsWhatItFindsInTheFreshItems) {
    int port = 0;
    std::unique_ptr<AppProcess> app;
    ASSERT_NO_FATAL_FAILURE(StartOfflineAfterARunOnline(port, app));
    Tap(*app, MENU + "BtnGroup0");
    const std::string first = Catalog(*app)["ModsList"][0]["Name"];
    // Takes the first word of the name; a name without a space is used whole, as the search for
    // the space then gives npos.
    const std::string word = first.substr(0, first.find(' '));
    Tap(*app, LIST + "SearchRow/BtnOpenSearch");
    app->Send({{"cmd", "type"}, {"path", LIST + "SearchRow/InputFieldSearch"}, {"text", word}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});

    // The publisher adds a mod the search finds.
    ordered_json content = Content();
    ordered_json& group = content[MODS_KEY].begin().value();
    ordered_json fresh = group.begin().value();
    const std::string nameKey = fresh.begin().key();
    const std::string sourceKey = std::next(fresh.begin()).key();
    fresh[nameKey] = word + " Newcomer";
    fresh[sourceKey] = "mods/source/newcomer.mcaddon";
    // Goes to the end of the first subgroup, so the result must show it in catalog order and not
    // simply first.
    group["mods-newcomer"] = fresh;
    _folder.Write("app/content.json", content.dump());
    auto emulator = StartEmulator(port);
    Tap(*app, BANNER + "/BtnRetry");
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));

    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", LIST + "SearchRow/InputFieldSearch"}})["text"], word);
    EXPECT_TRUE(Active(*app, LIST + "SearchRow/InputFieldSearch"));
    std::vector<std::string> found;
    const json catalog = Catalog(*app);
    for (const json& item : catalog["ModsList"]) {
        const std::string name = item["Name"];
        std::string lower = name, query = word;
        // The expected result is a match without regard to case anywhere in the name. The cast to
        // unsigned char is needed because tolower is undefined for negative values, which bytes
        // beyond ASCII can have.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (char& ch : query) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower.find(query) != std::string::npos) found.push_back(item["UrlPathSource"]);
    }
    EXPECT_EQ(Navigation(*app)["list"], json(found));
    // Without this the comparison above would also pass if the newcomer had reached neither list.
    EXPECT_NE(std::find(found.begin(), found.end(), "mods/source/newcomer.mcaddon"), found.end());
    EXPECT_EQ(ListCards(*app).size(), found.size());
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AHeartTappedOnAPageOpenedBeforeTheFreshCatalogMarksTheFreshItem) {
    int port = 0;
    std::unique_ptr<AppProcess> app;
    ASSERT_NO_FATAL_FAILURE(StartOfflineAfterARunOnline(port, app));
    const std::string source = Catalog(*app)["ModsList"][2]["UrlPathSource"];
    Tap(*app, MENU + "BtnGroup0");
    app->Send({{"cmd", "openitem"}, {"source", source}});
    app->Send({{"cmd", "frames"}, {"n", 2}});
    // A changed catalog (an unchanged one is answered "not modified" and kept as it is).
    ordered_json content = Content();
    ordered_json& lastGroup = content[MODS_KEY].back();
    // Drops the very last mod, so the one on the open page, at index 2, keeps its place in the
    // list.
    lastGroup.erase(std::prev(lastGroup.end()).key());
    _folder.Write("app/content.json", content.dump());
    auto emulator = StartEmulator(port);
    // The page stays open while the back-off's check brings the fresh catalog in.
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));
    // The page must still be open, since the heart tapped next was put on screen before the
    // catalog changed.
    ASSERT_EQ(Navigation(*app)["panel"], 1);

    Tap(*app, "App/Canvas/Panels/DetailPanel/Content/TitleRow/FavoriteHolder/Favorite");
    const json catalog = Catalog(*app);
    for (const json& item : catalog["ModsList"])
        if (item["UrlPathSource"] == source) { EXPECT_EQ(item["IsFavorites"], true) << "the record in use, not only the page's"; }
    Tap(*app, "App/Canvas/Panels/DetailPanel/TitleBar/BtnBack");
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    const json cards = ListCards(*app);
    ASSERT_GT(cards.size(), 2u);
    EXPECT_EQ(cards[2]["UrlPathSource"], source);
    EXPECT_EQ(cards[2]["isOn"], true) << "the list's heart says so too";
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, ASlowServiceKeepsTheStartUpAsItIsAndItsAnswersWinOverTheKeptCopies) {
    {
        auto emulator = StartEmulator();
        RunOnline(emulator->Port());
    }
    // Counted before the edit. The kept copy holds all the mods and the service one fewer, so the
    // count at the end tells which of the two was used.
    const size_t mods = ModsInFile();
    {
        std::ifstream in(AppRoot() + "/content.json");
        ordered_json content = ordered_json::parse(in);
        ordered_json& lastGroup = content[MODS_KEY].back();
        lastGroup.erase(std::prev(lastGroup.end()).key());
        _folder.Write("app/content.json", content.dump());
    }
    // Every answer, the token's included, takes three seconds.
    EmulatorProcess slow(sample::EmulatorArgs(_folder, {"--delay-ms", "3000"}));
    auto app = StartApp(WriteConfig(slow.Port()));
    bool sawLoading = false, sawKept = false, sawBanner = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    json catalog = Catalog(*app);
    // A loop of its own instead of WaitFor, because what happens on the way matters: every 30
    // frames it notes whether loading, a kept source or the banner was seen. It ends when all five
    // files are in or after 60 real seconds.
    while (catalog["fetchedAt"].size() < 5 && std::chrono::steady_clock::now() < deadline) {
        app->Send({{"cmd", "frames"}, {"n", 30}});
        catalog = Catalog(*app);
        // An empty list under the blocker is the normal look of a start-up that is still loading.
        if (catalog["ModsList"].empty() && catalog["ClickBlockerShown"] == true) sawLoading = true;
        for (auto& [file, source] : catalog["sources"].items()) sawKept = sawKept || source == "kept";
        sawBanner = sawBanner || Active(*app, BANNER);
    }
    ASSERT_EQ(catalog["fetchedAt"].size(), 5u);
    EXPECT_TRUE(sawLoading) << "the blocker stays while the downloads run";
    EXPECT_FALSE(sawKept) << "a slow answer is waited for, not replaced by the kept copy";
    EXPECT_FALSE(sawBanner);
    EXPECT_EQ(catalog["source"], "network");
    EXPECT_EQ(catalog["offline"], false);
    EXPECT_EQ(catalog["ModsList"].size(), mods - 1);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AServiceThatTakesTheRequestsAndNeverAnswersIsGivenUpAndTheKeptCatalogServes) {
    {
        auto emulator = StartEmulator();
        RunOnline(emulator->Port());
    }
    // Every request, the token's too, is taken and never answered.
    EmulatorProcess silent(sample::EmulatorArgs(_folder, {"--delay-ms", "600000"}));
    // The stall timeout is the guard that gives a silent transfer up.
    auto app = StartApp(WriteConfig(silent.Port(), {{"http.stall_timeout_s", 1}}));
    // A file served from its kept copy has a time here too, so five entries mean that each
    // download has been given up and replaced.
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["fetchedAt"].size() == 5; }));
    const json catalog = Catalog(*app);
    EXPECT_EQ(catalog["offline"], true);
    EXPECT_EQ(catalog["source"], "kept");
    EXPECT_EQ(catalog["ClickBlockerShown"], false);
    EXPECT_TRUE(Active(*app, BANNER));
    EXPECT_FALSE(Active(*app, DIALOG));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AFreshServersFileRebuildsTheShownPageWithTheSameServerAtTheSamePlace) {
    WriteServers(Numbered("Server ", 20));
    int port = 0;
    std::unique_ptr<AppProcess> app;
    ASSERT_NO_FATAL_FAILURE(StartOfflineAfterARunOnline(port, app));
    // The helper waits only for the mods; the servers come in a file of their own and may be read
    // later.
    ASSERT_TRUE(WaitFor(*app, [&] {
        return app->Send({{"cmd", "inspect"}, {"probe", "servers"}})["servers"]["items"].size() == 20;
    }));
    Tap(*app, MENU + "BtnGroup4");
    Drag(*app, SERVERS_LIST, 400);
    json page = app->Send({{"cmd", "inspect"}, {"probe", "servers"}})["servers"];
    ASSERT_EQ(page["cards"].size(), 20u);
    ASSERT_GT(page["listPosition"][1].get<double>(), 400) << "scrolled into the list";
    // A copy, because `page` is read again after the change while the lambda below refers to the
    // old cards.
    const json cards = page["cards"];
    auto serverCard = [&cards](size_t i) { return cards[i]["path"].get<std::string>(); };
    const json before = RectOfCard(*app, page["cards"], "name", "Server 6", serverCard);
    ASSERT_TRUE(before.is_array());

    // The publisher puts two servers first and drops the last; the service comes back.
    std::vector<std::string> fresh = {"Newcomer A", "Newcomer B"};
    for (const std::string& name : Numbered("Server ", 19)) fresh.push_back(name);
    // Two newcomers and servers 0 to 18 make 21. "Server 6" moves from index 6 to 8, so it is
    // looked up by name on both sides of the change.
    WriteServers(fresh);
    auto emulator = StartEmulator(port);
    Tap(*app, SERVERS_BANNER + "/BtnRetry");
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));
    ASSERT_TRUE(WaitFor(*app, [&] {
        return app->Send({{"cmd", "inspect"}, {"probe", "servers"}})["servers"]["items"].size() == fresh.size();
    }));
    page = app->Send({{"cmd", "inspect"}, {"probe", "servers"}})["servers"];
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"], 6) << "still on the page";
    ASSERT_EQ(page["cards"].size(), fresh.size()) << "the shown page took the fresh list";
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(page["cards"][i]["name"], fresh[i]) << i;
    // The first newcomer was not in the kept list, so it has to be marked as new.
    EXPECT_EQ(page["items"][0]["IsNew"], true);
    auto freshCard = [&page](size_t i) { return page["cards"][i]["path"].get<std::string>(); };
    EXPECT_TRUE(SamePlace(RectOfCard(*app, page["cards"], "name", "Server 6", freshCard), before))
        << "the same server at the same place, was " << before;
    EXPECT_FALSE(Active(*app, SERVERS_BANNER));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, AFreshAddonListReachesTheShownAddonMakerWhenTheConnectionIsBack) {
    int port = 0;
    std::unique_ptr<AppProcess> app;
    ASSERT_NO_FATAL_FAILURE(StartOfflineAfterARunOnline(port, app));
    Tap(*app, MENU + "BtnGroup9");
    auto addons = [&] { return app->Send({{"cmd", "inspect"}, {"probe", "addons"}})["addons"]; };
    ASSERT_TRUE(WaitFor(*app, [&] { return addons()["cards"].size() == 9; }));
    Drag(*app, ADDON_CARDS, 500);
    json shown = addons();
    // The internal name identifies the mob before and after: with one put in front it moves from
    // index 3 to 4.
    const std::string top = shown["cards"][3]["InternalName"];
    const json before = RectOfCard(*app, shown["cards"], "InternalName", top, MobCard);

    // The publisher renames the first mob and puts a new one before it.
    {
        std::ifstream in(AppRoot() + "/addonmaker.json");
        ordered_json list = ordered_json::parse(in);
        ordered_json& mobs = list["w1vekr_list"];
        // Copied out before the insertion below shifts the array. The same name is also the name
        // of the mob's entity file and picture.
        const std::string first = mobs[0]["w1vekrf2"];
        mobs[0]["w1vekrd4"] = "Renamed";
        mobs.insert(mobs.begin(), ordered_json{{"w1vekrf2", "husk"}, {"w1vekrd4", "Husk"}});
        _folder.Write("app/addonmaker.json", list.dump());
        // The new mob needs an entity file and a picture for the service to send, so it borrows
        // those of the first one under its own name.
        fs::copy_file(AppRoot() + "/AddonMaker/entities/" + first + ".json", AppRoot() + "/AddonMaker/entities/husk.json");
        fs::copy_file(AppRoot() + "/AddonMaker/images/" + first + ".png", AppRoot() + "/AddonMaker/images/husk.png");
    }
    auto emulator = StartEmulator(port);
    // No tap: the back-off's own check finds the service again.
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == false; }));
    ASSERT_TRUE(WaitFor(*app, [&] { return addons()["mobs"].size() == 10; }));
    shown = addons();
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"], 3);
    EXPECT_EQ(shown["subgroup"], "All");
    ASSERT_EQ(shown["cards"].size(), 10u);
    EXPECT_EQ(shown["cards"][0]["InternalName"], "husk");
    EXPECT_EQ(shown["cards"][1]["title"], "Renamed");
    EXPECT_TRUE(SamePlace(RectOfCard(*app, shown["cards"], "InternalName", top, MobCard), before))
        << "the same mob at the same place, was " << before;
    // The fresh cards get their pictures and files from the service that is back.
    EXPECT_TRUE(WaitFor(*app, [&] {
        const json now = addons();
        // The count of ten was checked above; over an empty list this loop would find nothing
        // wrong and succeed.
        for (const json& card : now["cards"])
            if (card["enabled"] != true) return false;
        return true;
    }));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Offline, TheAddonMakerShowsItsCreaturesFromTheCopiesOfAnEarlierRun) {
    auto emulator = StartEmulator();
    const int port = emulator->Port();
    auto addons = [](AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "addons"}})["addons"]; };
    auto allEnabled = [&](AppProcess& app) {
        const json cards = addons(app)["cards"];
        // The count is tested first, so a page that has no cards yet does not pass as one with all
        // of them ready.
        if (cards.size() != 9) return false;
        for (const json& card : cards)
            if (card["enabled"] != true || card["picture"] != true) return false;
        return true;
    };
    RunOnline(port, [&](AppProcess& app) {
        // The online run has to open this page and wait for all nine cards, since their pictures
        // and entity files are what the run without the service relies on.
        Tap(app, MENU + "BtnGroup9");
        ASSERT_TRUE(WaitFor(app, [&] { return allEnabled(app); }));
    });
    emulator.reset();

    // No service: the pictures and entity files stored by the run before serve.
    auto app = StartApp(WriteConfig(port));
    ASSERT_TRUE(WaitFor(*app, [&] { return Catalog(*app)["offline"] == true; }));
    Tap(*app, MENU + "BtnGroup9");
    // The same condition as in the online run, so no card may be disabled or lack its picture just
    // because the service is gone.
    EXPECT_TRUE(WaitFor(*app, [&] { return allEnabled(*app); })) << addons(*app);
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
