// The content parse: "new" marks, skipped skins subgroups, texts, images, favourites,
// the all-items list, and where each kind of bad file stops the parse.
#include "AppCoreSupport.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ContentParser.h"
#include "app/catalog/LocalFolders.h"
#include "app/catalog/WallpapersParser.h"
#include "engine/core/Log.h"
#include "engine/io/Configuration.h"

#include <gtest/gtest.h>

using namespace appcore_test;

namespace {

// Each test gets a new data folder, settings and catalog, because gtest builds a new fixture
// object for every test. Tests that parse several texts in a loop declare a local catalog instead,
// so that items from one case can't add to the counts of the next.
struct AppCoreContentParse : ::testing::Test {
    DataFolderRuntime Rt;
    app::Catalog Catalog;

    // Takes the file's text as it is, for input a Json value can't express, such as broken syntax
    // or repeated names. The overload below dumps its value and ends up here, so both go through a
    // real file in the data folder.
    app::ParseOutcome Parse(const std::string& text, std::vector<std::string> folders = {}) {
        app::ContentParser parser(Catalog, Rt.Settings(), std::move(folders));
        return parser.ParseContent(Rt.Write("content.json", text));
    }
    app::ParseOutcome Parse(const Json& content, std::vector<std::string> folders = {}) {
        return Parse(content.dump(), std::move(folders));
    }
    // The log outlives a single parse, so callers take Log::NextIndex() before the action they
    // test and pass it here. Errors logged by earlier cases then stay out of the result.
    static std::vector<std::string> ErrorsSince(uint64_t index) {
        std::vector<std::string> errors;
        for (auto& line : engine::Log::Since(index))
            if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
        return errors;
    }
};

TEST_F(AppCoreContentParse, FirstFloorOfNOverSevenItemsOfEverySubgroupAreNew) {
    struct Case { int Items; int New; };
    // The counts sit on both sides of the multiples of 7: 6 / 7 gives 0, 7 and 13 give 1, 14 gives
    // 2 and 21 gives 3.
    for (Case c : {Case{6, 0}, Case{7, 1}, Case{13, 1}, Case{14, 2}, Case{21, 3}}) {
        app::Catalog catalog;
        Json content = EmptyContent();
        content["9cuc-"]["Tools"] = SubGroup(c.Items, [](int i) { return Mod("m" + std::to_string(i)); });
        content["5tr7f7bj0"]["Tools"] = SubGroup(c.Items, [](int i) { return Seed("s" + std::to_string(i), i); });
        app::ContentParser parser(catalog, Rt.Settings(), {});
        ASSERT_EQ(parser.ParseContent(Rt.Write("c.json", content.dump())), app::ParseOutcome::Parsed);
        for (const app::ItemList* list : {&catalog.ModsList, &catalog.SeedsList}) {
            ASSERT_EQ(list->size(), size_t(c.Items));
            // The new items are the leading ones in file order: with 14 items, positions 0 and 1
            // are marked and 2 to 13 are not.
            for (int i = 0; i < c.Items; ++i) EXPECT_EQ((*list)[size_t(i)]->IsNew, i < c.New) << c.Items << " items, #" << i;
        }
    }
}

TEST_F(AppCoreContentParse, OnlyCapesWingsAndElytrasExactlyAreSkippedInSkins) {
    Json content = EmptyContent();
    // The match is on the whole name and its case. The first three names are dropped, and the
    // other three keep 2 skins each, which makes the 6 expected below.
    for (std::string name : {"Capes", "Wings", "Elytras", "elytras", "Elytra", "CAPES"})
        content["-easo"][name] = SubGroup(2, [&](int i) { return Skin(name + std::to_string(i)); });
    content["9cuc-"]["Capes"] = SubGroup(1, [](int) { return Mod("cape-mod"); });  // only skins skip it
    ASSERT_EQ(Parse(content), app::ParseOutcome::Parsed);
    // The names come in the order they were inserted above, not alphabetically, so this check
    // depends on a Json type that keeps member order.
    EXPECT_EQ(Catalog.SkinsListSubGroupNames, (app::NameList{"elytras", "Elytra", "CAPES"}));
    EXPECT_EQ(Catalog.SkinsList.size(), 6u);
    EXPECT_EQ(Catalog.ModsListSubGroupNames, (app::NameList{"Capes"}));
    EXPECT_TRUE(Catalog.SkinsList[0]->IsSkin);
    EXPECT_FALSE(Catalog.SkinsList[0]->Name.has_value());
}

TEST_F(AppCoreContentParse, NumbersWhereTextIsExpectedAreTakenAsTheirDecimalText) {
    struct Case { std::string Json; std::string Text; };
    for (const Case& c : {Case{"-123456789", "-123456789"}, Case{"18446744073709551615", "18446744073709551615"},
                          Case{"123456789012345678901234", "123456789012345678901234"}, Case{"1.5", "1.5"},
                          Case{"0", "0"}, Case{"\"a\\\"b\\u00e9\"", "a\"b\xc3\xa9"}}) {
        app::Catalog catalog;
        // The file is put together as raw text so that the number reaches the parser digit for
        // digit. The other four categories are present but empty, because a missing category fails
        // the parse.
        std::string text = R"({"9cuc-":{},"ftkp":{},"-easo":{},"9_jaxyhi":{},"5tr7f7bj0":{"S":{"k":{"73d0hib":)" + c.Json +
                           R"(,"c6jfb2":)" + c.Json + R"(,"okgv":"i.tex","wt814l0j":"d"}}}})";
        app::ContentParser parser(catalog, Rt.Settings(), {});
        ASSERT_EQ(parser.ParseContent(Rt.Write("c.json", text)), app::ParseOutcome::Parsed) << c.Json;
        EXPECT_EQ(*catalog.SeedsList.at(0)->Name, c.Text);
        EXPECT_EQ(*catalog.SeedsList.at(0)->UrlPathSource, c.Text);
    }
}

TEST_F(AppCoreContentParse, ModAndMapImagesKeepOrderAndTheFirstIsTheIcon) {
    Json content = EmptyContent();
    content["9cuc-"]["A"] = SubGroup(1, [](int) { return Mod("m", {"one.tex", "two.tex", "three.tex"}); });
    content["ftkp"]["A"] = SubGroup(1, [](int) { return Map("p"); });
    content["9_jaxyhi"]["A"] = SubGroup(1, [](int) { return Texture("t"); });
    ASSERT_EQ(Parse(content), app::ParseOutcome::Parsed);
    const auto& mod = *Catalog.ModsList.at(0);
    EXPECT_EQ(mod.UrlPathIconMultiple.Copy(), (std::vector<std::string>{"one.tex", "two.tex", "three.tex"}));
    EXPECT_EQ(*mod.UrlPathIcon, "one.tex");
    EXPECT_EQ(*Catalog.MapsList.at(0)->UrlPathIcon, "maps/images/p.tex");
    // A texture has a single image, so its image list stays unset rather than holding one element,
    // and only the icon path is filled.
    EXPECT_FALSE(Catalog.TexturesList.at(0)->UrlPathIconMultiple.has_value());
    EXPECT_EQ(*Catalog.TexturesList.at(0)->UrlPathIcon, "textures/icons/t.tex");
}

TEST_F(AppCoreContentParse, SubgroupNamesAreFirstSeenPerCategoryAndEmptySubgroupsAddNone) {
    Json content = EmptyContent();
    content["9cuc-"]["Tools"] = SubGroup(1, [](int) { return Mod("a"); });
    content["9cuc-"]["Empty"] = Json::object();
    content["9cuc-"]["Fun"] = SubGroup(2, [](int i) { return Mod("f" + std::to_string(i)); });
    content["ftkp"]["Tools"] = SubGroup(1, [](int) { return Map("b"); });
    ASSERT_EQ(Parse(content), app::ParseOutcome::Parsed);
    EXPECT_EQ(Catalog.ModsListSubGroupNames, (app::NameList{"Tools", "Fun"}));
    // Maps keep their own list of subgroup names, so "Tools" is listed here although mods have
    // already used it.
    EXPECT_EQ(Catalog.MapsListSubGroupNames, (app::NameList{"Tools"}));
    // Index 1 is the first "Fun" item: "Tools" supplies index 0 and the empty subgroup in between
    // supplies nothing.
    EXPECT_EQ(*Catalog.ModsList[1]->SubGroup, "Fun");
}

TEST_F(AppCoreContentParse, FavouritesAreReadUnderTheSourcePathOrTheSeedText) {
    // The marks are stored before the parse because that is when they are read into the items.
    // Setting one afterwards would not change the records checked below.
    Rt.Settings().SetInt("mods/source/a.mcaddon", 1);
    Rt.Settings().SetInt("mods/source/b.mcaddon", 2);  // only 1 marks a favourite
    Rt.Settings().SetInt("-42", 1);
    Rt.Settings().SetInt("seeds/icons/s.tex", 1);  // not the seed's key
    Json content = EmptyContent();
    // Items 0 and 2 get the same source path and item 1 a different one, which shows that a mark
    // belongs to the path and not to a single item.
    content["9cuc-"]["A"] = SubGroup(3, [](int i) { return Mod(i == 1 ? "b" : "a"); });
    // The first seed's source is the number -42, which is taken as the text "-42" and so matches
    // the settings key above. The second has no mark.
    content["5tr7f7bj0"]["A"] = SubGroup(2, [](int i) { return Seed("s", i == 0 ? Json(-42) : Json("7")); });
    ASSERT_EQ(Parse(content), app::ParseOutcome::Parsed);
    EXPECT_TRUE(Catalog.ModsList[0]->IsFavorites);
    EXPECT_FALSE(Catalog.ModsList[1]->IsFavorites);
    EXPECT_TRUE(Catalog.ModsList[2]->IsFavorites);  // same source path, same mark
    EXPECT_TRUE(Catalog.SeedsList[0]->IsFavorites);
    EXPECT_FALSE(Catalog.SeedsList[1]->IsFavorites);
}

// A small content with every category filled: 2 mods, 1 map, 2 skins, 1 texture and 1 seed. The
// fault cases further down edit this value and expect counts that follow from it, so a change here
// must be carried into their tables.
Json OneOfEach() {
    Json content = EmptyContent();
    content["9cuc-"]["A"] = SubGroup(2, [](int i) { return Mod("m" + std::to_string(i)); });
    content["ftkp"]["A"] = SubGroup(1, [](int) { return Map("p"); });
    content["-easo"]["A"] = SubGroup(2, [](int i) { return Skin("s" + std::to_string(i)); });
    content["9_jaxyhi"]["A"] = SubGroup(1, [](int) { return Texture("t"); });
    content["5tr7f7bj0"]["A"] = SubGroup(1, [](int) { return Seed("e", "1"); });
    return content;
}

std::vector<std::string> Kinds(const app::ItemList& list) {
    std::vector<std::string> kinds;
    // The flags are looked at before the name because skins have no name to copy. The other kinds
    // are told apart by the names OneOfEach gave them.
    for (const auto* item : list) kinds.push_back(item->IsWallpapers ? "wallpaper" : item->IsSkin ? "skin" : item->Name.Copy());
    return kinds;
}

TEST_F(AppCoreContentParse, AllItemsListIsSkinsModsMapsSeedsTexturesThenWallpapersInEitherArrivalOrder) {
    const std::string wallpapers = R"({"Wallpaper":[{"o1a0ht3":"wallpapers/w.jpg"}]})";
    // This is not the order of the content file, where mods and maps come before skins, so the
    // list can't be a plain append while reading.
    const std::vector<std::string> contentOrder = {"skin", "skin", "m0", "m1", "p", "e", "t"};
    for (bool wallpapersFirst : {true, false}) {
        app::Catalog catalog;
        auto addWallpapers = [&] {
            app::WallpapersParser::AddToCatalog(app::WallpapersParser::ReadText(wallpapers, "w.json"), catalog, Rt.Settings());
        };
        // With wallpapers first, the parser has to place items that are already in the catalog
        // after its own. With wallpapers last, AddToCatalog has to extend a list that is already
        // built. Both must end the same.
        if (wallpapersFirst) addWallpapers();
        app::ContentParser parser(catalog, Rt.Settings(), {});
        ASSERT_EQ(parser.ParseContent(Rt.Write("c.json", OneOfEach().dump())), app::ParseOutcome::Parsed);
        if (!wallpapersFirst) addWallpapers();
        auto expected = contentOrder;
        expected.push_back("wallpaper");  // last, whichever file came first
        EXPECT_EQ(Kinds(catalog.AllObjList), expected) << "wallpapers first: " << wallpapersFirst;
        EXPECT_EQ(catalog.WallpapersList.size(), 1u);
        // Pointers are compared, so equal contents are not enough. Index 2 is the first mod
        // because the two skins come before it.
        EXPECT_EQ(catalog.AllObjList[2], catalog.ModsList[0]);  // the same record, not a copy
    }
}

// One odd value in the publisher's file must not block the app: every value is taken as
// its text, compact JSON for objects and arrays.
TEST_F(AppCoreContentParse, ValuesThatAreNotTextAreTakenAsTheirText) {
    // The first member is the value as spelled in the file and the second is the text the record
    // must hold. Spaces between tokens disappear, while those inside a string stay, as in "x y".
    struct Case { std::string Json; std::string Text; };
    const std::vector<Case> cases = {
        {"true", "true"}, {"false", "false"}, {"42", "42"}, {"-0.25", "-0.25"},
        {R"({ "a" : [1, 2],  "b":"x y" })", R"({"a":[1,2],"b":"x y"})"},
        {R"([ "p.tex" , 3, {"k": null} ])", R"(["p.tex",3,{"k":null}])"}, {"[]", "[]"},
    };
    for (const Case& c : cases) {
        app::Catalog catalog;
        // The odd value goes into the name, the source, the description and the second place of
        // the image array. "a.tex" comes first so that the array is never without an ordinary
        // element.
        std::string item = R"({"ppj55a1":)" + c.Json + R"(,"s2n32zr":)" + c.Json + R"(,"b0av":["a.tex",)" + c.Json +
                           R"(],"lt2c5vyd2":)" + c.Json + "}";
        // The map gets the value as its whole image member. "[]" is swapped for a one-image array
        // there, because an image array with no element is a fault that would end the parse.
        std::string text = R"({"9cuc-":{"A":{"k":)" + item + R"(}},"ftkp":{"B":{"k":{"a5miwp-553":"n","8prckf":"s","r7s":)" +
                           (c.Json == "[]" ? std::string(R"(["m.tex"])") : c.Json) + R"(,"9-wd93v":"d"}}},"-easo":{},"9_jaxyhi":{},"5tr7f7bj0":{}})";
        app::ContentParser parser(catalog, Rt.Settings(), {});
        ASSERT_EQ(parser.ParseContent(Rt.Write("c.json", text)), app::ParseOutcome::Parsed) << c.Json;
        const app::ModContentData& mod = *catalog.ModsList.at(0);
        EXPECT_EQ(*mod.Name, c.Text);
        EXPECT_EQ(*mod.UrlPathSource, c.Text);
        EXPECT_EQ(*mod.Description, c.Text);
        // An array inside the image array is kept as one text and not flattened, so there are two
        // images in each case.
        EXPECT_EQ(mod.UrlPathIconMultiple.Copy(), (std::vector<std::string>{"a.tex", c.Text}));
        // A map's image member that is not an array is one image; an array gives its elements.
        const app::ModContentData& map = *catalog.MapsList.at(0);
        // Only the three-element array is spread into images, and each element becomes its own
        // text: "p.tex", 3 as "3", and the object as compact JSON.
        if (c.Json.front() == '[' && c.Json != "[]") {
            EXPECT_EQ(map.UrlPathIconMultiple->size(), 3u);
            EXPECT_EQ((*map.UrlPathIconMultiple)[0], "p.tex");
            EXPECT_EQ((*map.UrlPathIconMultiple)[1], "3");
            EXPECT_EQ((*map.UrlPathIconMultiple)[2], R"({"k":null})");
        } else if (c.Json != "[]") {
            EXPECT_EQ(map.UrlPathIconMultiple.Copy(), (std::vector<std::string>{c.Text}));
        }
        EXPECT_EQ(catalog.AllObjList.size(), 2u) << c.Json;
    }
}

TEST_F(AppCoreContentParse, FoldersComeFromTheConfigurationAndUnsafeOnesAreSkippedWithAnError) {
    engine::Configuration config;
    EXPECT_EQ(app::FolderNamesFromConfiguration(config), app::DefaultFolderNames());
    // Two of the four elements are refused, at different stages. The number 7 is dropped while the
    // configuration is read, whereas "../escape" is text and passes there, and is refused only
    // when the parse creates folders.
    config.Set("catalog.folders", R"(["pics/icons", "../escape", "files", 7])");
    uint64_t logIndex = engine::Log::NextIndex();
    std::vector<std::string> folders = app::FolderNamesFromConfiguration(config);
    EXPECT_EQ(folders, (std::vector<std::string>{"pics/icons", "../escape", "files"}));
    ASSERT_EQ(Parse(OneOfEach(), folders), app::ParseOutcome::Parsed);
    EXPECT_TRUE(std::filesystem::is_directory(Rt.Dir / "pics/icons"));
    EXPECT_TRUE(std::filesystem::is_directory(Rt.Dir / "files"));
    EXPECT_FALSE(std::filesystem::exists(Rt.Dir.parent_path() / "escape"));
    // A configured list replaces the default folders and does not add to them.
    for (const auto& name : app::DefaultFolderNames()) EXPECT_FALSE(std::filesystem::exists(Rt.Dir / name)) << name;
    auto errors = ErrorsSince(logIndex);
    // The errors come in the order of the two stages: first the configuration's, which counts
    // elements from 0 and so calls the number element 3, then the parser's, which names the
    // folder.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("element 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("../escape"), std::string::npos) << errors[1];

    // A value that is not a list at all falls back to the defaults as a whole, unlike a list with
    // one bad element, which keeps its good ones.
    config.Set("catalog.folders", R"({"not": "a list"})");
    EXPECT_EQ(app::FolderNamesFromConfiguration(config), app::DefaultFolderNames());
}

TEST_F(AppCoreContentParse, EmptyCategoriesGiveAnEmptyCatalogAndStillCreateTheFolders) {
    // Empty is an outcome of its own, apart from Failed: the file is well formed but holds no
    // items, and the folder step still runs.
    EXPECT_EQ(Parse(EmptyContent(), app::DefaultFolderNames()), app::ParseOutcome::Empty);
    EXPECT_TRUE(Catalog.AllObjList.empty());
    EXPECT_TRUE(std::filesystem::is_directory(Rt.Dir / "yourskins"));
    EXPECT_TRUE(std::filesystem::is_directory(Rt.Dir / "mods/images"));
}

TEST_F(AppCoreContentParse, UnsafeFolderNamesAreNotCreated) {
    // A refused folder name is skipped and the parse still succeeds. "a/../b" is refused too,
    // although it would resolve to "b" inside the data folder.
    EXPECT_EQ(Parse(OneOfEach(), {"ok", "../outside", "/abs", "a/../b", ""}), app::ParseOutcome::Parsed);
    EXPECT_TRUE(std::filesystem::is_directory(Rt.Dir / "ok"));
    EXPECT_FALSE(std::filesystem::exists(Rt.Dir.parent_path() / "outside"));
    EXPECT_FALSE(std::filesystem::exists(Rt.Dir / "b"));
}

// Each bad file stops the parse where the fault is: earlier appends stay, nothing later
// runs (no all-items list, no favourites, no folders).
TEST_F(AppCoreContentParse, EveryFaultEndsTheParseWhereItIsAndIsLoggedWithFileMemberAndReason) {
    // The two counts tell how far the parse got before the fault, and the last two members are
    // pieces that the single logged error must contain.
    struct Case {
        std::string Name;
        std::function<std::string()> Text;
        size_t Mods;
        size_t Maps;
        std::string Member;
        std::string Reason;
    };
    // Wraps a change into a function that applies it to a fresh OneOfEach, so edits never pile up
    // across cases. The change is captured by copy because the returned function outlives this
    // call's argument.
    auto edit = [](std::function<void(Json&)> change) {
        return [change] {
            Json content = OneOfEach();
            change(content);
            return content.dump();
        };
    };
    // Items are added mods first, then maps, then skins. A fault in mod k1 leaves 1 mod, one in
    // the map leaves 2 mods and no map, and a missing skins category leaves 2 and 1. Bad syntax
    // and a subgroup that is not an object leave 0 and 0 even when they sit after the mods, so
    // these are found before any item is added. The long texts are one character over the limit of
    // 65536.
    const std::vector<Case> cases = {
        {"not JSON", [] { return std::string(R"({"9cuc-":{"A":{)"); }, 0, 0, "", "not valid JSON"},
        {"trailing text", [] { return OneOfEach().dump() + " x"; }, 0, 0, "", "not valid JSON"},
        {"empty file", [] { return std::string(); }, 0, 0, "(root)", "empty"},
        {"null document", [] { return std::string("null"); }, 0, 0, "(root)", "null"},
        {"array root", [] { return std::string("[]"); }, 0, 0, "(root)", "not a JSON object"},
        {"subgroup not an object", edit([](Json& c) { c["ftkp"]["A"] = 5; }), 0, 0, "ftkp/A", "not a JSON object"},
        {"missing category", edit([](Json& c) { c.erase("-easo"); }), 2, 1, "-easo", "missing"},
        {"null category", edit([](Json& c) { c["-easo"] = nullptr; }), 2, 1, "-easo", "missing"},
        {"missing member", edit([](Json& c) { c["9cuc-"]["A"]["k1"].erase("ppj55a1"); }), 1, 0, "9cuc-/A/k1/ppj55a1", "missing"},
        {"null member", edit([](Json& c) { c["ftkp"]["A"]["k0"]["8prckf"] = nullptr; }), 2, 0, "ftkp/A/k0/8prckf", "null"},
        {"image array with no element", edit([](Json& c) { c["9cuc-"]["A"]["k1"]["b0av"] = Json::array(); }), 1, 0, "9cuc-/A/k1/b0av", "no element"},
        {"text over 64 KB", edit([](Json& c) { c["ftkp"]["A"]["k0"]["9-wd93v"] = std::string(65537, 'x'); }), 2, 0, "ftkp/A/k0/9-wd93v", "longer than 65536"},
        {"image over 64 KB", edit([](Json& c) { c["9cuc-"]["A"]["k1"]["b0av"] = {"a", std::string(65537, 'x')}; }), 1, 0, "9cuc-/A/k1/b0av", "longer than 65536"},
    };
    for (const Case& c : cases) {
        app::Catalog catalog;
        // The first mod is marked as a favourite on purpose. Its flag staying false below then
        // shows that the favourites step was never reached, not that there was no mark.
        Rt.Settings().SetInt("mods/source/m0.mcaddon", 1);
        uint64_t logIndex = engine::Log::NextIndex();
        // The case's index in the table makes the folder name unique, so a folder created by one
        // case could not be mistaken for another's.
        app::ContentParser parser(catalog, Rt.Settings(), {"made-by-" + std::to_string(&c - cases.data())});
        EXPECT_EQ(parser.ParseContent(Rt.Write("content.json", c.Text())), app::ParseOutcome::Failed) << c.Name;
        EXPECT_EQ(catalog.ModsList.size(), c.Mods) << c.Name;
        EXPECT_EQ(catalog.MapsList.size(), c.Maps) << c.Name;
        EXPECT_TRUE(catalog.AllObjList.empty()) << c.Name;
        // Cases that fail before any item is added have no mod to look at.
        if (!catalog.ModsList.empty()) {
            EXPECT_FALSE(catalog.ModsList[0]->IsFavorites) << c.Name;
        }
        EXPECT_FALSE(std::filesystem::exists(Rt.Dir / ("made-by-" + std::to_string(&c - cases.data())))) << c.Name;
        auto errors = ErrorsSince(logIndex);
        ASSERT_EQ(errors.size(), 1u) << c.Name;
        // For syntax errors the member is empty, so this checks only that the message names the
        // file. Otherwise the path to the member must follow the file name directly.
        EXPECT_NE(errors[0].find("content.json: " + c.Member), std::string::npos) << c.Name << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.Reason), std::string::npos) << c.Name << ": " << errors[0];
    }
}

TEST_F(AppCoreContentParse, AMissingFileFailsWithTheReadError) {
    app::ContentParser parser(Catalog, Rt.Settings(), {});
    uint64_t logIndex = engine::Log::NextIndex();
    EXPECT_EQ(parser.ParseContent(Rt.Dir / "absent.json"), app::ParseOutcome::Failed);
    auto errors = ErrorsSince(logIndex);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("absent.json"), std::string::npos);
}

TEST_F(AppCoreContentParse, EscapedNamesMatchAndARepeatedNameReplacesTheEarlierValueInItsPlace) {
    // Seeds: name 73d0hib, source c6jfb2, icon okgv, description wt814l0j. "T\u006fols" is
    // "Tools" again, "\u0037\u0033d0hib" is the name key, "k" repeats within "Tools".
    auto seed = [](const std::string& name) {
        return R"({"\u0037\u0033d0hib":")" + name + R"(","c6jfb2":"s","okgv":"x","okgv":"i\/c.tex","wt814l0j":"d"})";
    };
    std::string text = R"({"9cuc-":{"A":{"m":{"ppj55a1":"m","s2n32zr":"s","b0av":["q\"1.tex","2.tex"],"lt2c5vyd2":"d"}}},)"
                       R"("ftkp":{},"-easo":{},"9_jaxyhi":{},"5tr7f7bj0":{"Tools":{"k":)" + seed("k1") + R"(,"j":)" + seed("j") +
                       R"(,"k":)" + seed("k2") + R"(},"Fun":{"f":)" + seed("f") + R"(},"T\u006fols":{"t":)" + seed("t") + "}}}";
    ASSERT_EQ(Parse(text), app::ParseOutcome::Parsed);
    EXPECT_EQ(Catalog.ModsList.at(0)->UrlPathIconMultiple.Copy(), (std::vector<std::string>{"q\"1.tex", "2.tex"}));
    EXPECT_EQ(Catalog.SeedsListSubGroupNames, (app::NameList{"Tools", "Fun"}));
    // The second "Tools" replaces the whole value of the first, so k1, j and k2 are gone and only
    // t is left. It keeps the first one's place, ahead of "Fun".
    ASSERT_EQ(Catalog.SeedsList.size(), 2u);
    EXPECT_EQ(*Catalog.SeedsList[0]->Name, "t");
    EXPECT_EQ(*Catalog.SeedsList[0]->SubGroup, "Tools");
    EXPECT_EQ(*Catalog.SeedsList[0]->UrlPathIcon, "i/c.tex");
    EXPECT_EQ(*Catalog.SeedsList[1]->Name, "f");

    app::Catalog items;
    std::string repeatedItem = text;
    // Cuts the second "Tools" out of the text, with the added 1 covering its closing brace, so the
    // rest stays valid JSON. The repeated "k" inside the first "Tools" now decides the result.
    repeatedItem.replace(repeatedItem.find(R"(,"T\u006fols")"), std::string(R"(,"T\u006fols":{"t":)").size() + seed("t").size() + 1, "");
    app::ContentParser parser(items, Rt.Settings(), {});
    ASSERT_EQ(parser.ParseContent(Rt.Write("c.json", repeatedItem)), app::ParseOutcome::Parsed) << repeatedItem;
    ASSERT_EQ(items.SeedsList.size(), 3u);
    EXPECT_EQ(*items.SeedsList[0]->Name, "k2");  // in the first "k"'s place
    EXPECT_EQ(*items.SeedsList[1]->Name, "j");
    EXPECT_EQ(*items.SeedsList[2]->Name, "f");
}

// The records view into texts their catalog keeps: the file's, unescaped ones, the compact
// JSON of a value that is not text, a one-image list. A catalog moved aside, as a fresh
// one replaces it, keeps them while the fresh one has its own (the sanitizer build sees
// any view that outlives its text).
TEST_F(AppCoreContentParse, RecordsKeepTheirTextsWhenTheirCatalogIsMovedAsideAndAFreshOneIsParsed) {
    auto content = [](const std::string& name) {
        Json c = EmptyContent();
        // The quotes in the names force escapes into the file, so these texts can't be plain views
        // of its bytes. The object given as the image and the number 42 as the seed's source cover
        // the converted values.
        c["9cuc-"]["Sub \"" + name + "\""] = SubGroup(1, [&](int) { return Mod(name + " \"quoted\"", Json{{"k", 1}}); });
        c["5tr7f7bj0"]["A"] = SubGroup(1, [&](int) { return Seed(name, 42); });
        return c.dump();
    };
    // A failed ASSERT in here returns from this lambda only, and the test goes on with its next
    // step.
    auto check = [](const app::Catalog& catalog, const std::string& name) {
        ASSERT_EQ(catalog.ModsList.size(), 1u);
        const app::ModContentData& mod = *catalog.ModsList[0];
        EXPECT_EQ(*mod.Name, name + " \"quoted\"");
        EXPECT_EQ(*mod.SubGroup, "Sub \"" + name + "\"");
        EXPECT_EQ(*mod.UrlPathSource, "mods/source/" + name + " \"quoted\".mcaddon");
        EXPECT_EQ(mod.UrlPathIconMultiple.Copy(), (std::vector<std::string>{R"({"k":1})"}));
        EXPECT_EQ(*mod.UrlPathIcon, R"({"k":1})");
        ASSERT_EQ(catalog.SeedsList.size(), 1u);
        EXPECT_EQ(*catalog.SeedsList[0]->UrlPathSource, "42");
        EXPECT_EQ(*catalog.SeedsList[0]->Name, name);
    };
    ASSERT_EQ(Parse(content("old")), app::ParseOutcome::Parsed);
    auto retired = std::make_unique<app::Catalog>(std::move(Catalog));
    // A moved-from catalog is not relied on to be empty, so a new one is assigned before the
    // second parse.
    Catalog = app::Catalog{};
    ASSERT_EQ(Parse(content("fresh")), app::ParseOutcome::Parsed);  // the same file, written anew
    check(*retired, "old");
    check(Catalog, "fresh");
    // Destroying the old catalog must leave the fresh one's texts intact, which would fail if the
    // two shared storage.
    retired.reset();
    check(Catalog, "fresh");
}

}  // namespace
