// The wallpapers, servers and addon maker files: their shapes, and the faults that end
// the handling of that one file.
#include "AppCoreSupport.h"
#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ContentError.h"
#include "app/catalog/ContentReader.h"
#include "app/catalog/ServersParser.h"
#include "app/catalog/WallpapersParser.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace appcore_test;

namespace {

/// A value nested `depth` arrays deep, as a hostile file would hold it.
std::string Deep(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

/// The error lines logged since `since`.
std::vector<std::string> ErrorsSince(uint64_t since) {
    // Take Log::NextIndex() before the call under test and pass it here, so that errors from
    // earlier tests are not counted.
    std::vector<std::string> lines;
    for (auto& line : engine::Log::Since(since))
        if (line.Level == engine::LogLevel::Error) lines.push_back(line.Text);
    return lines;
}

TEST(AppCoreWallpapers, EntriesBecomeWallpaperItemsWithFavouritesUnderTheImagePath) {
    engine::SettingsStore store;
    // The image path itself is the settings key, with no prefix, so the favourite must be stored
    // before AddToCatalog reads it.
    store.SetInt("wallpapers/b.png", 1);
    app::Catalog catalog;
    auto content = app::WallpapersParser::ReadText(
        R"({"Wallpaper":[{"o1a0ht3":"wallpapers/a.jpg"},{"o1a0ht3":"wallpapers/b.png","x":1},{"o1a0ht3":null},{}]})", "w.json");
    // Four entries are read, but the one with a null path and the one without any are not added,
    // so the count is 2.
    EXPECT_EQ(app::WallpapersParser::AddToCatalog(content, catalog, store), 2u);  // entries without a path are skipped
    ASSERT_EQ(catalog.WallpapersList.size(), 2u);
    EXPECT_FALSE(catalog.WallpapersList[0]->IsFavorites);
    EXPECT_TRUE(catalog.WallpapersList[1]->IsFavorites);
    EXPECT_TRUE(catalog.WallpapersList[1]->IsWallpapers);
    EXPECT_FALSE(catalog.WallpapersList[1]->Name || catalog.WallpapersList[1]->UrlPathSource || catalog.WallpapersList[1]->IsNew);
    // The general list receives the very same item pointers in the same order, not second copies.
    EXPECT_EQ(catalog.AllObjList, catalog.WallpapersList);
}

TEST(AppCoreWallpapers, ABadEntryIsLeftOutAndTheOthersStay) {
    // 70000 bytes is over the 65536 allowed for one text, so the entry is dropped whole and not
    // cut short. The object inside the nested array is not looked for either: an entry has to be
    // an object itself.
    std::string tooLong(70000, 'p');
    auto content = app::WallpapersParser::ReadText(
        R"({"Wallpaper":[1,{"o1a0ht3":"a.png"},[{"o1a0ht3":"x"}],{"o1a0ht3":")" + tooLong + R"("},"s",{"o1a0ht3":"b.png"}]})",
        "w.json");
    ASSERT_EQ(content.WallpapersList.size(), 2u);
    EXPECT_EQ(content.WallpapersList[0].IconUrlPath, "a.png");
    EXPECT_EQ(content.WallpapersList[1].IconUrlPath, "b.png");
}

TEST(AppCoreWallpapers, NoEntriesChangeNothing) {
    engine::SettingsStore store;
    app::Catalog catalog;
    app::ModContentData other;
    // An item already in the catalog shows that adding nothing neither clears nor rebuilds the
    // list.
    catalog.AllObjList = {&other};
    // A file without the "Wallpaper" key counts as an empty one, whereas a null under that key is
    // an error, as the test of unusable files shows.
    for (const char* text : {R"({"Wallpaper":[]})", R"({"other":1})"})
        EXPECT_EQ(app::WallpapersParser::AddToCatalog(app::WallpapersParser::ReadText(text, "w.json"), catalog, store), 0u);
    EXPECT_EQ(catalog.AllObjList.size(), 1u);
    EXPECT_TRUE(catalog.WallpapersList.empty());
}

TEST(AppCoreCatalogFiles, UnusableFilesThrowNamingFileAndReason) {
    struct Case { std::string Kind; std::string Text; std::string Reason; };
    // These faults concern the file as a whole, so reading stops with a ContentError; a fault
    // within one entry just drops that entry. The servers case with byte 264 sits right at the
    // limit: the outer array and object are levels 1 and 2, so the 255th inner bracket opens level
    // 257. The text before the brackets takes 9 bytes, which puts that bracket at byte 9 + 255 =
    // 264, counting from 1.
    for (const Case& c : {Case{"wallpapers", "", "empty"}, Case{"wallpapers", "null", "null"},
                          Case{"wallpapers", R"({"Wallpaper":null})", "null"},
                          Case{"wallpapers", R"({"Wallpaper":[)", "not valid JSON"},
                          Case{"servers", "", "empty"}, Case{"servers", "{}", "not a JSON array"},
                          Case{"addonmaker", "null", "null"}, Case{"addonmaker", R"({"w1vekr_list":{}})", "not an array"},
                          Case{"addonmaker", "{", "not valid JSON"},
                          // Nested past the limit anywhere, even where nothing is read.
                          Case{"content", R"({"x":)" + Deep(100000) + "}", "nested deeper than 256 levels"},
                          Case{"wallpapers", R"({"Wallpaper":[{"o1a0ht3":)" + Deep(100000) + "}]}", "nested deeper than 256"},
                          Case{"servers", R"([{"s1-w":)" + Deep(255) + "}]", "nested deeper than 256 levels (at byte 264)"},
                          Case{"addonmaker", R"({"w1vekr_list":[],"x":)" + Deep(100000) + "}", "nested deeper than 256"}}) {
        try {
            if (c.Kind == "wallpapers") app::WallpapersParser::ReadText(c.Text, c.Kind + ".json");
            else if (c.Kind == "servers") app::ServersParser::ReadText(c.Text, c.Kind + ".json");
            else if (c.Kind == "content") app::ContentReader::ReadText(c.Text, c.Kind + ".json");
            else app::AddonMakerContent::FromJson(c.Text, c.Kind + ".json");
            // Reached when the reader returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.Kind << " " << c.Text << " did not throw";
        } catch (const app::ContentError& e) {
            // The error carries the name passed to ReadText in a field of its own, and the reason
            // in its text.
            EXPECT_EQ(e.File, c.Kind + ".json");
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << c.Text << ": " << e.what();
        }
    }
}

TEST(AppCoreCatalogFiles, NestingUpToTheLimitIsRead) {
    // The outer array and object add two levels to the 254, which makes exactly 256, the deepest
    // nesting still read.
    auto servers = app::ServersParser::ReadText(R"([{"hbqf7p":"A","s1-w":)" + Deep(254) + "}]", "servers.json");
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(*servers[0].Name, "A");
}

TEST(AppCoreCatalogFiles, ABadEntryIsLeftOutWithAnErrorNamingItAndTheRestIsListed) {
    // One byte more than the limit of 65536.
    const std::string tooLong(65537, '1');
    // Taken before the parse, so that just the lines it logs are collected.
    uint64_t since = engine::Log::NextIndex();
    auto servers = app::ServersParser::ReadText(
        R"([{"hbqf7p":"A"},null,"x",{"hbqf7p":"B","cxn":")" + tooLong + R"("},{"hbqf7p":"C"}])", "servers.json");
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(*servers[0].Name, "A");
    EXPECT_EQ(*servers[1].Name, "C");
    auto errors = ErrorsSince(since);
    // One error per dropped entry, in file order. The number in each is the entry's zero-based
    // place in the file, bad ones included: C is at 4 in the file but at 1 in the result.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("servers.json: 1: the entry is not a JSON object"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("servers.json: 2:"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("servers.json: 3/cxn: the text is longer than 65536 bytes"), std::string::npos) << errors[2];

    since = engine::Log::NextIndex();
    // Within the raw strings the escapes are JSON's, so the parser turns them into real control
    // characters before the name is checked. Codes below 0x20 and 0x7F are both refused, and a
    // display name does not save the entry.
    auto mobs = app::AddonMakerContent::FromJson(
        R"({"w1vekr_list":[{"w1vekrf2":"zombie"},7,{"w1vekrf2":"bad\u0001name","w1vekrd4":"Bad"},)"
        R"({"w1vekrf2":"tab\tname"},{"w1vekrf2":"del\u007fname"},{"w1vekrf2":"cow"}]})",
        "addons.json");
    ASSERT_EQ(mobs.ListOfMobModel.size(), 2u);
    EXPECT_EQ(mobs.ListOfMobModel[0].InternalName, "zombie");
    EXPECT_EQ(mobs.ListOfMobModel[1].InternalName, "cow");
    errors = ErrorsSince(since);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("addons.json: w1vekr_list/1: the entry is not a JSON object"), std::string::npos) << errors[0];
    // The name is logged escaped: the control character cannot reach the terminal.
    EXPECT_NE(errors[1].find("w1vekr_list/2/w1vekrf2: 'bad\\x01name' is not a plain file name"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("w1vekr_list/3/w1vekrf2"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("w1vekr_list/4/w1vekrf2"), std::string::npos) << errors[3];
}

TEST(AppCoreCatalogFiles, ValuesThatAreNotTextAreTakenAsTheirText) {
    // Text is taken as it is, and another value becomes its compact JSON: the spaces in { "p" :
    // [1, 2] } disappear. An odd type therefore never costs an entry here, unlike a text that is
    // too long.
    auto servers = app::ServersParser::ReadText(
        R"([{"u82qygu47g":true,"cxn":{ "p" : [1, 2] },"hbqf7p":[ "a", false ],"s1-w":-1.5}])", "servers.json");
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(*servers[0].IPAddress, "true");
    EXPECT_EQ(*servers[0].Port, R"({"p":[1,2]})");
    EXPECT_EQ(*servers[0].Name, R"(["a",false])");
    EXPECT_EQ(*servers[0].Description, "-1.5");

    auto wallpapers = app::WallpapersParser::ReadText(R"({"Wallpaper":[{"o1a0ht3":false},{"o1a0ht3":12}]})", "w.json");
    ASSERT_EQ(wallpapers.WallpapersList.size(), 2u);
    EXPECT_EQ(*wallpapers.WallpapersList[0].IconUrlPath, "false");
    EXPECT_EQ(*wallpapers.WallpapersList[1].IconUrlPath, "12");

    auto mobs = app::AddonMakerContent::FromJson(R"({"w1vekr_list":[{"w1vekrf2":"cow","w1vekrd4":{"en":"Cow"}}]})", "a.json");
    ASSERT_EQ(mobs.ListOfMobModel.size(), 1u);
    EXPECT_EQ(*mobs.ListOfMobModel[0].DisplayName, R"({"en":"Cow"})");
}

TEST(AppCoreServers, RecordsKeepFileOrderAndTakePortNumbersAsText) {
    auto servers = app::ServersParser::ReadText(
        R"([{"u82qygu47g":"a.test","cxn":19132,"hbqf7p":"A","q0w0ee5nw":"servers/icons/a.tex","s1-w":"d"},{"hbqf7p":"B","cxn":null}])",
        "servers.json");
    ASSERT_EQ(servers.size(), 2u);
    // The number 19132 becomes the text "19132", so callers handle a port one way however the file
    // wrote it.
    EXPECT_EQ(*servers[0].Port, "19132");
    EXPECT_EQ(*servers[0].IPAddress, "a.test");
    EXPECT_EQ(*servers[0].LebuiIcon, "servers/icons/a.tex");
    EXPECT_EQ(*servers[1].Name, "B");
    // A null value and an absent key end the same way, with the field unset, and the record is
    // still listed.
    EXPECT_FALSE(servers[1].Port || servers[1].IPAddress);
}

TEST(AppCoreAddonMaker, MobsKeepOrderAndUnsafeInternalNamesAreLeftOut) {
    // The name must be present and plain: "../evil" would lead out of the folder when used in a
    // path. The display name is optional, so cow stays without one, and an extra key such as "$id"
    // is ignored.
    auto list = app::AddonMakerContent::FromJson(
        R"({"w1vekr_list":[{"w1vekrf2":"zombie","w1vekrd4":"Zombie","$id":"1"},{"w1vekrf2":"../evil"},{"w1vekrd4":"No name"},{"w1vekrf2":"cow"}]})");
    ASSERT_EQ(list.ListOfMobModel.size(), 2u);
    EXPECT_EQ(list.ListOfMobModel[0].InternalName, "zombie");
    EXPECT_EQ(*list.ListOfMobModel[0].DisplayName, "Zombie");
    EXPECT_EQ(list.ListOfMobModel[1].InternalName, "cow");
    EXPECT_FALSE(list.ListOfMobModel[1].DisplayName);
}

}  // namespace
