// Start-up through the real binary against the real storage emulator on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;

namespace {

namespace sample = testing_support::sample;

// A file that cannot be opened reads as empty input, so json::parse throws and the calling test
// fails there instead of comparing against nothing.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

/// The sample catalog, generated once for the suite.
class Startup : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test, so what a test changes in this folder stays
    // for the tests after it. The per-test files go to _work instead.
    static void SetUpTestSuite() {
        // Set before the write, so TearDownTestSuite still has the folder to delete when writing
        // the catalog fails.
        _catalog = new testing_support::TempFolder();
        ASSERT_NO_FATAL_FAILURE(sample::WriteCatalog(*_catalog));
    }
    static void TearDownTestSuite() {
        delete _catalog;
        _catalog = nullptr;
    }

    std::string AppRoot() const { return _catalog->Path() + "/app"; }

    // The tests create the emulator before the app. Locals are destroyed in reverse order, so the
    // app goes first and does not outlive the service it talks to.
    std::unique_ptr<EmulatorProcess> StartEmulator(const std::vector<std::string>& faults = {}) {
        return std::make_unique<EmulatorProcess>(sample::EmulatorArgs(*_catalog, faults));
    }

    /// A configuration pointing at the emulator, with the manifest's catalog paths.
    std::string WriteConfig(const EmulatorProcess& emulator) {
        return sample::WriteConfigFor(_work, *_catalog, emulator.BaseUrl());
    }

    // The data folder lies under _work, which belongs to one fixture object. Two starts within a
    // test therefore share their stored data, while another test has its own fixture and folder.
    std::unique_ptr<AppProcess> StartApp(const std::string& config) {
        return std::make_unique<AppProcess>(
            std::vector<std::string>{"--scene", "app", "--data-dir", _work.Path() + "/data", "--config", config},
            _work.Path() + "/app.log");
    }

    /// Items of the sample's content file per category, the skipped skins subgroups left out.
    size_t ExpectedCount(const std::string& key, bool skins = false) {
        // Read again on each call, so the count follows the file as it is now, also after a test
        // has rewritten it.
        json content = ReadJson(AppRoot() + "/content.json");
        size_t n = 0;
        // Adds up the items of all subgroups under the key: two subgroups of 3 and 2 items give 5.
        // A key the file lacks makes at() throw.
        for (auto& [subgroup, items] : content.at(key).items()) {
            if (skins && (subgroup == "Capes" || subgroup == "Wings" || subgroup == "Elytras")) continue;
            n += items.size();
        }
        return n;
    }

    // Plain substring search over the text of the returned lines, ending at the first match. The
    // answer is const, so it must hold "lines": operator[] cannot add a missing key here.
    static bool LogHas(AppProcess& app, const std::string& text) {
        const json answer = app.Send({{"cmd", "log"}, {"since", 0}});
        for (auto& line : answer["lines"])
            if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    // Owned by the suite, not by a fixture object: it is null before SetUpTestSuite and again
    // after TearDownTestSuite.
    static testing_support::TempFolder* _catalog;
    testing_support::TempFolder _work;
};

testing_support::TempFolder* Startup::_catalog = nullptr;

TEST_F(Startup, LoadingScreenPlaysThenTheCatalogArrivesAndTheBlockerLifts) {
    auto emulator = StartEmulator();
    auto app = StartApp(WriteConfig(*emulator));

    // One frame is drawn before the first look, so the loading screen is checked as the app shows
    // it at the start.
    app->Send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", "App/Canvas/LoadingScreen"}})["activeSelf"], true);
    app->Send({{"cmd", "wait"}, {"seconds", 1.25}});
    auto fill = app->Send({{"cmd", "get"}, {"path", "App/Canvas/LoadingScreen/ProgressBar/Fill"}});
    // Fatal, because converting an absent fillAmount to a number on the next line would throw
    // instead of giving a readable failure.
    ASSERT_TRUE(fill.contains("fillAmount"));
    // Half full after 1.25 seconds matches a bar that takes 2.5 seconds. The wait of 1.3 below
    // brings the total to 2.55, just past its end.
    EXPECT_NEAR(fill["fillAmount"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]["ClickBlockerShown"], true);

    app->Send({{"cmd", "wait"}, {"seconds", 1.3}});
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", "App/Canvas/LoadingScreen"}})["activeSelf"], false);
    // Fatal, since the list sizes below mean nothing while the catalog may still be loading. The
    // frames after it let the app act on what came in, and the second idle waits for work those
    // frames started.
    ASSERT_EQ(app->Send({{"cmd", "idle"}, {"timeout", 30}})["idle"], true);
    app->Send({{"cmd", "frames"}, {"n", 5}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});

    json catalog = app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"];
    EXPECT_EQ(catalog["ClickBlockerShown"], false);
    EXPECT_EQ(catalog["ModsList"].size(), ExpectedCount("9cuc-"));
    EXPECT_EQ(catalog["MapsList"].size(), ExpectedCount("ftkp"));
    // The flag leaves Capes, Wings and Elytras out of the expected number, as the app is expected
    // to leave them out of its list.
    EXPECT_EQ(catalog["SkinsList"].size(), ExpectedCount("-easo", true));
    EXPECT_EQ(catalog["TexturesList"].size(), ExpectedCount("9_jaxyhi"));
    EXPECT_EQ(catalog["SeedsList"].size(), ExpectedCount("5tr7f7bj0"));
    EXPECT_EQ(catalog["WallpapersList"].size(), ReadJson(AppRoot() + "/wallpapers.json")["Wallpaper"].size());
    // Without this, an empty sample would satisfy the comparisons above with 0 equal to 0.
    EXPECT_GT(catalog["ModsList"].size(), 0u);
    for (auto& name : catalog["SkinsListSubGroupNames"]) EXPECT_NE(name, "Capes");
    EXPECT_TRUE(LogHas(*app, "Servers list:"));
    EXPECT_TRUE(LogHas(*app, "Addon maker:"));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Startup, WithTheServiceRefusingEverythingTheScreenPlaysAndTheBlockerStays) {
    auto emulator = StartEmulator({"--token-fault", "refuse", "--fail-rate", "1"});
    auto app = StartApp(WriteConfig(*emulator));
    app->Send({{"cmd", "wait"}, {"seconds", 2.6}});
    // The loading screen goes away on time although no catalog came: it runs on its own clock, and
    // only the click blocker depends on the content.
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", "App/Canvas/LoadingScreen"}})["activeSelf"], false);
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    // The extra time and the second idle give late requests a chance to finish, so the checks that
    // nothing arrived are not made too early.
    app->Send({{"cmd", "wait"}, {"seconds", 3}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});

    json catalog = app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"];
    EXPECT_EQ(catalog["ClickBlockerShown"], true);
    EXPECT_TRUE(catalog["AllObjList"].empty());
    EXPECT_FALSE(LogHas(*app, "file arrived"));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Startup, AFavouriteSurvivesLosingFocusAndAKill) {
    auto emulator = StartEmulator();
    const std::string config = WriteConfig(*emulator);
    std::string key;
    {
        // The inner scope destroys the first app before the second starts on the same config and
        // data folder. The key is declared outside because both runs need it.
        auto app = StartApp(config);
        app->Send({{"cmd", "wait"}, {"seconds", 2.6}});
        app->Send({{"cmd", "idle"}, {"timeout", 30}});
        app->Send({{"cmd", "frames"}, {"n", 3}});
        json mods = app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]["ModsList"];
        ASSERT_FALSE(mods.empty());
        key = mods[0]["UrlPathSource"];
        EXPECT_EQ(app->Send({{"cmd", "favorite"}, {"key", key}})["ok"], true);
        app->Send({{"cmd", "focus"}, {"on", false}});
        app->Kill();  // no orderly quit: only the focus flush wrote the store
    }
    auto app = StartApp(config);
    // Asked before any wait for the catalog, so the value 1 comes from the stored settings and not
    // from a list loaded in this run.
    EXPECT_EQ(app->Send({{"cmd", "settings"}, {"key", key}})["value"], 1);
    app->Send({{"cmd", "wait"}, {"seconds", 2.6}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    app->Send({{"cmd", "frames"}, {"n", 3}});
    json mods = app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]["ModsList"];
    ASSERT_FALSE(mods.empty());
    // This item was first before the restart too, so the check is that it keeps its place. The
    // flag below shows that the stored favourite was applied to the newly loaded list.
    EXPECT_EQ(mods[0]["UrlPathSource"], key);
    EXPECT_EQ(mods[0]["IsFavorites"], true);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Startup, WhenTheContentFileStillFailsTheBlockerOffersRetryAndATapLoadsTheCatalog) {
    // The first try and its three retries fail; the tap's request is the fifth.
    auto emulator = StartEmulator({"--flaky-path", "content.json", "--flaky-count", "4", "--flaky-status", "500"});
    auto app = StartApp(WriteConfig(*emulator));
    const std::string retry = "App/Canvas/NoClickBeforeLoadContent/CatalogRetry";
    app->Send({{"cmd", "wait"}, {"seconds", 3}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", retry}})["activeSelf"], false);  // still retrying
    // Virtual seconds pass faster than the loopback answers: step until the retries are over.
    for (int step = 0; step < 40 && !app->Send({{"cmd", "get"}, {"path", retry}})["activeSelf"].get<bool>(); ++step) {
        // Forty steps of 0.5 add at most 20 virtual seconds. If the retry button never appears,
        // the loop still ends and the check after it fails.
        app->Send({{"cmd", "wait"}, {"seconds", 0.5}});
        app->Send({{"cmd", "idle"}, {"timeout", 30}});
    }
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", retry}})["activeSelf"], true);
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]["ClickBlockerShown"], true);
    app->Send({{"cmd", "wait"}, {"seconds", 5}});  // nothing loops by itself
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", retry}})["activeSelf"], true);

    // The four configured failures are used up by now, so this request is the first for the
    // content file that can succeed.
    EXPECT_EQ(app->Send({{"cmd", "tap"}, {"path", retry + "/BtnRetry"}})["ok"], true);
    app->Send({{"cmd", "frames"}, {"n", 2}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    app->Send({{"cmd", "frames"}, {"n", 5}});
    json catalog = app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"];
    EXPECT_EQ(catalog["ClickBlockerShown"], false);
    EXPECT_EQ(catalog["ModsList"].size(), ExpectedCount("9cuc-"));
    EXPECT_EQ(catalog["WallpapersList"].size(), ReadJson(AppRoot() + "/wallpapers.json")["Wallpaper"].size());
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Startup, OddValuesParseWholeAndTheConfiguredFoldersAreMade) {
    json content = ReadJson(AppRoot() + "/content.json");
    // A reference into content, to the first item of the first subgroup, so the edits below change
    // the document that is written back. JSON objects iterate in key order, and the checks expect
    // this item at ModsList[0].
    json& mod = content["9cuc-"].begin()->begin().value();
    mod["ppj55a1"] = true;
    // A list of one key and value pair becomes a JSON object. The app is expected to show it as
    // its compact text, {"lang":"en"}.
    mod["lt2c5vyd2"] = {{"lang", "en"}};
    mod["b0av"].push_back(7);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // emulator starts. It replaces the content file shared by the suite.
    std::ofstream(AppRoot() + "/content.json") << content.dump();

    auto emulator = StartEmulator();
    std::string configPath = WriteConfig(*emulator);
    json config = ReadJson(configPath);
    // Two folders inside the data folder, one of them nested, and one that climbs out of it.
    config["catalog.folders"] = {"pics", "files/items", "../outside"};
    std::ofstream(configPath) << config.dump();
    auto app = StartApp(configPath);
    app->Send({{"cmd", "wait"}, {"seconds", 2.6}});
    app->Send({{"cmd", "idle"}, {"timeout", 30}});
    app->Send({{"cmd", "frames"}, {"n", 3}});
    json catalog = app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"];
    EXPECT_EQ(catalog["ClickBlockerShown"], false);
    // The edits changed fields within one item and not the number of items, so a lower count here
    // would mean that an odd value made the app drop something.
    EXPECT_EQ(catalog["ModsList"].size(), ExpectedCount("9cuc-"));
    EXPECT_EQ(catalog["SeedsList"].size(), ExpectedCount("5tr7f7bj0"));
    EXPECT_EQ(catalog["ModsList"][0]["Name"], "true");
    EXPECT_EQ(catalog["ModsList"][0]["Description"], R"({"lang":"en"})");
    EXPECT_EQ(catalog["ModsList"][0]["UrlPathIconMultiple"].back(), "7");
    const fs::path data = _work.Path() + "/data";
    EXPECT_TRUE(fs::is_directory(data / "pics"));
    EXPECT_TRUE(fs::is_directory(data / "files/items"));
    // A folder that is not in the configured list must not appear.
    EXPECT_FALSE(fs::exists(data / "mods/source"));
    // "../outside" taken from the data folder would land beside it, in its parent, so that is
    // where its absence is checked.
    EXPECT_FALSE(fs::exists(data.parent_path() / "outside"));
    EXPECT_TRUE(LogHas(*app, "../outside"));
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
