// The publisher's round trip: build the sample source, publish it to the emulator, start
// the app on it; change an item's name, build and publish again, and the app shows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/catalogtool/ToolSupport.h"
#include "tests/e2e/AppProcess.h"
#include "tests/net/EmulatorProcess.h"

using namespace catalogtool_test;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Finds the same mod before and after the rename: the test changes its name and leaves its source
// path alone.
const std::string MOD = "mods/source/tools-0.mcaddon";

/// The catalog the app shows once its blocker is down (polled frame by frame).
json ShownCatalog(testing_support::AppProcess& app) {
    // Gives up after 200 rounds. Each unsuccessful round waits for the app to be idle, looks at
    // the catalog and then runs 30 frames, so at most 6000 frames are requested here.
    for (int attempt = 0; attempt < 200; ++attempt) {
        app.Send({{"cmd", "idle"}, {"timeout", 30}});
        json catalog = app.Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"];
        if (catalog["ClickBlockerShown"] == false) return catalog;
        app.Send({{"cmd", "frames"}, {"n", 30}});
    }
    // ADD_FAILURE rather than a FAIL or ASSERT, because those return without a value and cannot be
    // used in a function that returns one.
    ADD_FAILURE() << "the catalog never came";
    return {};
}

std::string NameOf(const json& catalog, const std::string& source) {
    for (const auto& item : catalog["ModsList"])
        if (item["UrlPathSource"] == source) return item["Name"];
    // Empty stands for an item that is not in the list; the test relies on this to tell a missing
    // mod from a named one.
    return "";
}

}  // namespace

TEST(CatalogToolEndToEnd, APublishedChangeShowsInTheAppStartedOnTheService) {
    ScratchFolder work("roundtrip");
    // The item file is edited later, so the test works on its own copy of the source.
    fs::copy(SharedSample().Source, work / "source", fs::copy_options::recursive);
    fs::path source = work / "source", out = work / "out";
    ASSERT_EQ(RunTool({"build", source.string(), "-o", out.string()}).Status, 0);

    WriteFile(work / "creds.json", R"({"app_key":"key","app_secret":"secret","refresh_token":"refresh"})");
    fs::create_directories(work / "storage");
    // Lives until the test ends, so the second publish meets the files stored by the first and the
    // app can reach them both times.
    testing_support::EmulatorProcess emulator({"--root", (work / "storage").string(), "--credentials", (work / "creds.json").string()});
    json config = {{"storage", {{"api_url", emulator.BaseUrl()}, {"content_url", emulator.BaseUrl()}, {"app_key", "key"},
                                {"app_secret", "secret"}, {"refresh_token", "refresh"}}}};
    const json manifest = json::parse(ReadFile(out / "catalog.json"));
    // The built manifest's members go to the top level, beside "storage", giving one config file
    // for both the publisher and the app. It is written once, after the first build, and used
    // unchanged after the second.
    for (auto& [key, value] : manifest.items()) config[key] = value;
    WriteFile(work / "config.json", config.dump());
    std::string configFile = (work / "config.json").string();
    ASSERT_EQ(RunTool({"publish", out.string(), "--config", configFile}).Status, 0);

    // Both starts share the data folder, so the second run begins with whatever the first one left
    // there and must still show the new name.
    auto startApp = [&] {
        return std::make_unique<testing_support::AppProcess>(
            std::vector<std::string>{"--scene", "app", "--data-dir", (work / "data").string(), "--config", configFile},
            (work / "app.log").string());
    };
    std::string before;
    {
        auto app = startApp();
        before = NameOf(ShownCatalog(*app), MOD);
        // The first app has quit before anything is republished, so the new name can only come
        // from a fresh start.
        EXPECT_EQ(app->Quit(), 0);
    }
    // Without this, a mod missing from the first run would go unnoticed.
    ASSERT_FALSE(before.empty());

    fs::path itemFile = source / "mods/Tools/mods-tools-0/item.json";
    json item = json::parse(ReadFile(itemFile));
    item["name"] = "Renamed By The Publisher";
    WriteFile(itemFile, item.dump(2));
    ASSERT_EQ(RunTool({"build", source.string(), "-o", out.string()}).Status, 0);
    ToolRun publish = RunTool({"publish", out.string(), "--config", configFile});
    ASSERT_EQ(publish.Status, 0) << publish.Err;
    EXPECT_NE(publish.Out.find("uploaded content.json"), std::string::npos) << publish.Out;
    // Together with the line above, this shows that content.json was the only upload, as a rename
    // touches no other published file. The comma keeps 10 or 12 from matching.
    EXPECT_NE(publish.Out.find("uploaded 1,"), std::string::npos) << publish.Out;

    auto app = startApp();
    EXPECT_EQ(NameOf(ShownCatalog(*app), MOD), "Renamed By The Publisher");
    EXPECT_EQ(app->Quit(), 0);
}
