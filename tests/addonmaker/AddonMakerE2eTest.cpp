// The addon maker through the real binary against the storage emulator and the sample
// catalog: filters, favourites, failed downloads, the stat rows, save and install, the
// pop-up and the list arriving late.
#include "AddonMakerE2eSupport.h"
#include "PackTestSupport.h"

namespace {

using namespace addonmaker_e2e;
namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;

// Object paths, in one place.
const std::string MENU_ADDONS = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup9";
// Each path extends one defined above it. These strings are initialised in the order they stand,
// so a path has to come after the one it is built from.
const std::string CONTENT = "App/Canvas/Panels/AddonsPanel/Content";
const std::string SCREEN = CONTENT + "/AddonsScreen";
const std::string TAB_ALL = SCREEN + "/Tabs/TabAll";
const std::string TAB_NEW = SCREEN + "/Tabs/TabNew";
const std::string TAB_FAVORITES = SCREEN + "/Tabs/TabFavorites";
const std::string CARDS = SCREEN + "/Cards/Viewport/Content";
const std::string EDIT = CONTENT + "/AddonEditScreen";
const std::string EDIT_ROWS = EDIT + "/Rows";
const std::string EDIT_PACK_NAME = EDIT + "/PackName";
const std::string EDIT_SAVE = EDIT + "/BtnSave";
const std::string EDIT_BACK = EDIT + "/BtnEditBack";
const std::string POPUP = CONTENT + "/OptPopup";
const std::string POPUP_EDIT = POPUP + "/Sheet/BtnEdit";
const std::string POPUP_INSTALL = POPUP + "/Sheet/BtnInstall";
const std::string POPUP_RESET = POPUP + "/Sheet/BtnReset";
const std::string POPUP_BACKGROUND = POPUP + "/Background";

// `i` is the position in the list now shown, not a fixed mob: under "All" card 0 is the zombie,
// but under "Favorites" it is the first favourite.
std::string Card(int i) { return CARDS + "/MobCard[" + std::to_string(i) + "]"; }
std::string CardFavorite(int i) { return Card(i) + "/BtnFavorite"; }
std::string CardOptions(int i) { return Card(i) + "/BtnOptions"; }
std::string RowField(int i) { return EDIT_ROWS + "/StatRow[" + std::to_string(i) + "]/Field"; }

// The order is that of the "All" list, and the tests rely on the positions: 0 zombie, 1 skeleton,
// 2 creeper, 3 spider, 4 cow, 5 pig, 6 sheep, 7 wolf. The first seven therefore end with the
// sheep.
const std::vector<std::string> ALL_MOBS = {"zombie", "skeleton", "creeper", "spider", "cow",
                                           "pig",    "sheep",    "wolf",    "chicken"};

// Adds the steps of the addon screen and two views of a mob's entity file: the service's copy in
// the shared catalog and the local copy in the app's data folder. Comparing the two shows what a
// save or a reset did.
class AddonMaker : public AddonMakerApp {
protected:
    // Needs StartEmulator first. A second call in the same test is a restart: the new process gets
    // the same data folder and finds what the first one saved.
    std::unique_ptr<AppProcess> OpenAddons() {
        auto app = StartApp();
        Tap(*app, MENU_ADDONS);
        Settle(*app);
        return app;
    }
    /// Opens the edit screen of the card at `index` of the "All" list.
    void Edit(AppProcess& app, int index) {
        Tap(app, Card(index));
        json edit = Addons(app)["edit"];
        // ASSERT needs a void function and leaves only this helper, not the test that called it.
        ASSERT_EQ(edit["shown"], true) << edit.dump();
    }
    void Back(AppProcess& app) { Tap(app, EDIT_BACK); }
    // Parsed with key order kept, so comparing dumps also notices a key that moved.
    Ordered ServiceEntity(const std::string& mob) {
        std::ifstream in(AppRoot() + "/AddonMaker/entities/" + mob + ".json");
        return Ordered::parse(in);
    }
    // The raw bytes, so that tests can compare files exactly.
    std::string LocalEntity(const std::string& mob) { return packs_test::ReadFile(DataDir() + "/AddonMaker/entities/" + mob + ".json"); }
};

/// How many downloads of this storage path the emulator logged.
int Fetches(const std::string& requestLog, const std::string& path) {
    std::ifstream in(requestLog);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        json entry = json::parse(line);
        auto arg = entry["headers"].find("Dropbox-API-Arg");
        // The header's value is itself JSON text, hence the second parse. Its path starts with a
        // slash, so "AddonMaker/images/zombie.png" is counted as "/AddonMaker/images/zombie.png".
        // Requests without this header are passed over.
        if (arg != entry["headers"].end() && json::parse(arg->get<std::string>())["path"] == "/" + path) ++n;
    }
    return n;
}

// Walks the three tabs in one run of the app, marks two favourites and takes one back, then starts
// the app again on the same data folder to see that exactly the remaining mark was kept.
TEST_F(AddonMaker, FiltersShowAllTheFirstSevenAndTheFavouritesWhichOutliveARestart) {
    const std::string requests = _work.Path() + "/requests.jsonl";
    StartEmulator({"--request-log", requests});
    auto app = OpenAddons();
    json addons = Addons(*app);
    EXPECT_EQ(addons["listArrived"], true);
    EXPECT_EQ(addons["subgroup"], "All");
    EXPECT_EQ(CardNames(addons), ALL_MOBS);
    for (auto& card : addons["cards"]) EXPECT_EQ(card["enabled"], true) << card.dump();
    for (auto& mob : addons["mobs"]) {
        EXPECT_EQ(mob["entity"], "ready");
        EXPECT_EQ(mob["image"], "ready");
    }
    EXPECT_EQ(addons["cards"][0]["title"], "Zombie");

    Tap(*app, TAB_NEW);
    // Zombie to sheep; the wolf and the chicken are left out.
    EXPECT_EQ(CardNames(Addons(*app)), std::vector<std::string>(ALL_MOBS.begin(), ALL_MOBS.begin() + 7));
    // The new cards load in the background, so let their requests reach the log before counting.
    // The zombie's entity file is then fetched once for its "All" card and once for its "New"
    // card, which makes 2.
    Settle(*app);
    // A new card fetches its entity file again; the picture came once for the run.
    EXPECT_EQ(Fetches(requests, "AddonMaker/entities/zombie.json"), 2);
    EXPECT_EQ(Fetches(requests, "AddonMaker/images/zombie.png"), 1);

    // Favourites are marked from the "All" list; the cards stay there.
    Tap(*app, TAB_ALL);
    Settle(*app);
    Tap(*app, CardFavorite(0));
    Tap(*app, CardFavorite(1));
    EXPECT_EQ(Addons(*app)["cards"].size(), ALL_MOBS.size());
    // The key ends in the mob's internal name, and 1 means marked. Read while the app still runs,
    // it shows the mark reached the settings at the tap.
    EXPECT_EQ(app->Send({{"cmd", "settings"}, {"key", "MobModelIsInFavoritesskeleton"}})["value"], 1);

    Tap(*app, TAB_FAVORITES);
    Settle(*app);
    EXPECT_EQ(CardNames(Addons(*app)), (std::vector<std::string>{"zombie", "skeleton"}));
    // The current tab again rebuilds nothing: the cards keep their loaded state.
    Tap(*app, TAB_FAVORITES);
    // There is deliberately no Settle since the tap: a rebuilt card would have to load again
    // before it is enabled, so finding it enabled at once shows it was kept.
    EXPECT_EQ(Addons(*app)["cards"][0]["enabled"], true);
    // Switched off in "Favorites", the card goes at once.
    Tap(*app, CardFavorite(0));
    EXPECT_EQ(CardNames(Addons(*app)), std::vector<std::string>{"skeleton"});
    // The next OpenAddons starts its process before the assignment destroys the old object, so
    // this Quit is what keeps two processes from sharing the data folder.
    EXPECT_EQ(app->Quit(), 0);

    app = OpenAddons();
    addons = Addons(*app);
    // `mobs` follows the "All" order: 1 is the skeleton, still marked, and 0 the zombie, whose
    // mark was taken back.
    EXPECT_EQ(addons["mobs"][1]["favorite"], true);
    EXPECT_EQ(addons["mobs"][0]["favorite"], false);
    EXPECT_EQ(addons["cards"][1]["favorite"], true);
    Tap(*app, TAB_FAVORITES);
    EXPECT_EQ(CardNames(Addons(*app)), std::vector<std::string>{"skeleton"});
}

// Fails one file of each kind, on different mobs, so the effects can be told apart: the wolf (7)
// loses its picture and the sheep (6) its entity file. The other seven mobs must load as usual.
TEST_F(AddonMaker, AFailedPictureOrEntityLeavesItsCardLoadingAndItsButtonsOff) {
    StartEmulator({"--fail-path", "AddonMaker/images/wolf.png", "--fail-path", "AddonMaker/entities/sheep.json"});
    auto app = OpenAddons();
    json addons = Addons(*app);
    for (size_t i = 0; i < ALL_MOBS.size(); ++i) {
        const json& mob = addons["mobs"][i];
        const json& card = addons["cards"][i];
        const bool wolf = ALL_MOBS[i] == "wolf", sheep = ALL_MOBS[i] == "sheep";
        EXPECT_EQ(mob["image"], wolf ? "failed" : "ready") << mob.dump();
        EXPECT_EQ(mob["entity"], sheep ? "failed" : "ready") << mob.dump();
        // A card needs both files to be enabled, but the picture alone decides the next check: the
        // sheep's card shows its picture and still takes no taps.
        EXPECT_EQ(card["enabled"], !wolf && !sheep) << card.dump();
        EXPECT_EQ(card["picture"], !wolf) << card.dump();
        if (wolf) { EXPECT_EQ(card["loadingAlpha"], 1.0); }
    }
    // A failed download must leave no local file behind.
    EXPECT_FALSE(fs::exists(DataDir() + "/AddonMaker/images/wolf.png"));
    EXPECT_FALSE(fs::exists(DataDir() + "/AddonMaker/entities/sheep.json"));
    // A disabled card takes no tap.
    app->Send({{"cmd", "tap"}, {"path", Card(6)}});
    // Card 6 is the sheep, whose entity file failed. The tap was sent directly because its answer
    // is not checked here.
    EXPECT_EQ(Addons(*app)["edit"]["shown"], false);
}

// Each of the first mobs covers one form of stat: the zombie has a number for its damage, the
// skeleton a numeric string, the creeper lacks stats and the spider has ranges. The cow then
// stands for a file without components and the pig for one without an identifier.
TEST_F(AddonMaker, StatRowsReadNumbersNumericStringsMissingValuesAndRanges) {
    StartEmulator();
    auto app = OpenAddons();
    // Read from the catalog, not written out here. The typed reads throw if the zombie's damage is
    // no longer a number or the skeleton's no longer a string, so the two cases cannot silently
    // become the same.
    const std::string zombieDamage = std::to_string(ServiceEntity("zombie")["minecraft:entity"]["components"]["minecraft:attack"]["damage"].get<int>());
    const std::string skeletonDamage = ServiceEntity("skeleton")["minecraft:entity"]["components"]["minecraft:attack"]["damage"];
    struct Case {
        int card;
        std::vector<std::string> texts;
        std::vector<json> readOnly;
    };
    // The columns are Scale, Health, Movement and Damage. The creeper's scale of 1 and damage of 3
    // are defaults for stats its file lacks. The spider's health is a range, so its text is empty
    // and the range's JSON is in readOnlyValue; its damage is a range too, but shows as an
    // editable 3.
    const std::vector<Case> cases = {
        {0, {"1", "10", "0.25", zombieDamage}, {nullptr, nullptr, nullptr, nullptr}},
        {1, {"0.9", "20", "0.25", skeletonDamage}, {nullptr, nullptr, nullptr, nullptr}},
        {2, {"1", "20", "0.2", "3"}, {nullptr, nullptr, nullptr, nullptr}},
        {3, {"1", "", "0.3", "3"}, {nullptr, R"({"range_min":16,"range_max":24})", nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        Edit(*app, c.card);
        json edit = Addons(*app)["edit"];
        // ASSERT, because the loop below indexes four rows.
        ASSERT_EQ(edit["rows"].size(), 4u) << edit.dump();
        const std::vector<std::string> labels = {"Scale", "Health", "Movement", "Damage"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(edit["rows"][i]["label"], labels[i]);
            EXPECT_EQ(edit["rows"][i]["text"], c.texts[i]) << ALL_MOBS[c.card] << " " << labels[i];
            EXPECT_EQ(edit["rows"][i]["readOnlyValue"], c.readOnly[i]) << ALL_MOBS[c.card] << " " << labels[i];
        }
        EXPECT_EQ(edit["identifier"], "minecraft:" + ALL_MOBS[c.card]);
        EXPECT_EQ(edit["summon"], "/summon minecraft:" + ALL_MOBS[c.card]);
        // The pack name starts out as the card's title.
        EXPECT_EQ(edit["packName"], app->Send({{"cmd", "get"}, {"path", Card(c.card) + "/Title"}})["text"]);
        EXPECT_EQ(edit["saveEnabled"], true);
        Back(*app);
        EXPECT_EQ(Addons(*app)["edit"]["shown"], false);
    }

    // No components: no rows, and saving is off with the reason shown.
    Edit(*app, 4);
    json edit = Addons(*app)["edit"];
    EXPECT_EQ(edit["rows"].size(), 0u);
    EXPECT_EQ(edit["saveEnabled"], false);
    EXPECT_FALSE(edit["saveProblem"].get<std::string>().empty());
    EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", EDIT + "/SaveHintBand/SaveHint"}})["text"], edit["saveProblem"]);
    // Taken before the tap, so that an unchanged file and an empty install list together show that
    // the disabled button did nothing.
    const std::string cowBefore = LocalEntity("cow");
    app->Send({{"cmd", "tap"}, {"path", EDIT_SAVE}});
    app->Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(LocalEntity("cow"), cowBefore);
    EXPECT_EQ(Installs(*app).size(), 0u);
    Back(*app);

    // No identifier: an empty one and the bare command.
    Edit(*app, 5);
    // Card 5 is the pig.
    edit = Addons(*app)["edit"];
    EXPECT_EQ(edit["identifier"], "");
    EXPECT_EQ(edit["summon"], "/summon ");
    // The fields take decimal numbers only; a lone sign is no number and stops saving.
    EXPECT_EQ(Type(*app, RowField(0), "a1.2.5x")["text"], "1.25");
    // Row 2 is Movement, and the reason below has to name it.
    Type(*app, RowField(2), "-");
    edit = Addons(*app)["edit"];
    EXPECT_EQ(edit["saveEnabled"], false);
    EXPECT_EQ(edit["saveProblem"], "Movement needs a number");
}

// Types values on and around each stat's limits and checks that four things agree: the save
// button, the reason, the field's tint and the hint on the screen. It ends with two bad fields at
// once, then with a save that goes through.
TEST_F(AddonMaker, EachStatShowsItsRangeAndAValueOutsideItTintsTheFieldAndStopsSavingWithTheReason) {
    StartEmulator();
    auto app = OpenAddons();
    Edit(*app, 0);
    json edit = Addons(*app)["edit"];
    // The display name heads the screen; the identifier is the line under it.
    EXPECT_EQ(edit["title"], app->Send({{"cmd", "get"}, {"path", Card(0) + "/Title"}})["text"]);
    EXPECT_NE(edit["title"], edit["identifier"]);
    EXPECT_EQ(edit["identifier"], "minecraft:zombie");
    const std::vector<std::string> ranges = {"times the normal size, from 0.1 to 10", "health points, a whole number from 1",
                                             "speed, from 0.01 to 1", "damage points, a whole number from 1"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(edit["rows"][i]["range"], ranges[i]);

    // The limits themselves are allowed: for Scale 0.1 and 10 pass, while 0.09 and 10.5 do not.
    // Health and Damage also refuse fractions, so 2.5 fails though it is above 1, and a Health of
    // 100000 passes since only a lowest value is set.
    struct Case {
        int row;
        std::string text, problem;  // "" : saving stays possible
    } cases[] = {
        {0, "0.1", ""}, {0, "10", ""}, {0, "0.09", "Scale must be from 0.1 to 10"}, {0, "10.5", "Scale must be from 0.1 to 10"},
        {1, "1", ""}, {1, "0", "Health must be a whole number from 1"}, {1, "2.5", "Health must be a whole number from 1"},
        {1, "-3", "Health must be a whole number from 1"}, {1, "100000", ""},
        {2, "0.01", ""}, {2, "1", ""}, {2, "0.005", "Movement must be from 0.01 to 1"}, {2, "1.01", "Movement must be from 0.01 to 1"},
        {3, "1", ""}, {3, "0", "Damage must be a whole number from 1"}, {3, "3.5", "Damage must be a whole number from 1"},
        {3, "-", "Damage needs a number"}, {3, "", "Damage needs a number"},
    };
    // One valid text per row, in row order. Each case ends by typing it back, so that the next
    // case's reason comes from its own field and not from one left bad earlier.
    const std::vector<std::string> good = {"1", "20", "0.25", "3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " '" + c.text + "'");
        Type(*app, RowField(c.row), c.text);
        edit = Addons(*app)["edit"];
        EXPECT_EQ(edit["saveEnabled"], c.problem.empty());
        // An empty `problem` serves as the expected reason as well: nothing to report means empty
        // text here and in the hint.
        EXPECT_EQ(edit["saveProblem"], c.problem);
        EXPECT_EQ(edit["rows"][c.row]["invalid"], !c.problem.empty());
        EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", EDIT + "/SaveHintBand/SaveHint"}})["text"], c.problem);
        Type(*app, RowField(c.row), good[c.row]);
    }

    // Two bad fields are both tinted; the first one's reason is told.
    Type(*app, RowField(0), "20");
    Type(*app, RowField(3), "0");
    edit = Addons(*app)["edit"];
    EXPECT_EQ(edit["rows"][0]["invalid"], true);
    EXPECT_EQ(edit["rows"][3]["invalid"], true);
    // Rows 0 and 3 are both bad, and Scale's reason is given because its row comes first.
    EXPECT_EQ(edit["saveProblem"], "Scale must be from 0.1 to 10");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    // Still nothing installed, so the tap on save was stopped by the bad fields.
    EXPECT_EQ(Installs(*app).size(), 0u);

    // Back in range, the save and install says so once the game took the pack.
    Type(*app, RowField(0), "2");
    Type(*app, RowField(3), "7");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    const json installs = Installs(*app);
    // ASSERT keeps the index below within the list; the count also shows that just the valid save
    // installed.
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0]["ok"], true) << installs.dump();
    const json toasts = app->Send({{"cmd", "toasts"}})["toasts"];
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back()["text"], "Saved " + edit["title"].get<std::string>() + " and sent it to the game");
}

// Saves four mobs in turn and compares what was written with the service's file after the same
// edits are applied to it by hand. The install list grows across the whole test, so each part
// reads its own entry by index and the counts 1, 2 and 3 depend on the order of the parts.
TEST_F(AddonMaker, SaveWritesTheTypedTextsKeepsEverythingElseAndInstallsThePack) {
    StartEmulator();
    auto app = OpenAddons();

    // Typed stats and a pack name with a separator.
    Edit(*app, 0);
    Type(*app, RowField(0), "2");
    Type(*app, RowField(1), "40");
    Type(*app, RowField(2), "0.5");
    Type(*app, RowField(3), "7");
    Type(*app, EDIT_PACK_NAME, "Zombie 1/2");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    json installs = Installs(*app);
    ASSERT_EQ(installs.size(), 1u);
    const fs::path pack = installs[0]["path"].get<std::string>();
    // A slash cannot stand in a file name and becomes "_". The manifest, checked below, keeps the
    // name as typed.
    EXPECT_EQ(pack.filename(), "Zombie 1_2.mcpack");
    EXPECT_EQ(pack.parent_path().filename(), "MineCraftPacks");
    auto entries = packs_test::ReadArchive(pack);
    ASSERT_EQ(packs_test::EntryNames(pack), (std::vector<std::string>{"entities/entity.json", "manifest.json", "pack_icon.png"}));
    EXPECT_EQ(json::parse(entries["manifest.json"].Bytes)["header"]["name"], "Zombie 1/2");
    EXPECT_EQ(entries["pack_icon.png"].Bytes, packs_test::ReadFile(AppRoot() + "/AddonMaker/images/zombie.png"));

    Ordered expected = ServiceEntity("zombie");
    auto& components = expected["minecraft:entity"]["components"];
    // Typed stats are stored as strings, not numbers. Scale and movement have just their `value`
    // set, so any other keys there stay; health and attack are replaced whole, and a typed 40
    // becomes both the health's value and its max.
    components["minecraft:scale"]["value"] = "2";
    components["minecraft:health"] = {{"value", "40"}, {"max", "40"}};
    components["minecraft:movement"]["value"] = "0.5";
    components["minecraft:attack"] = {{"damage", "7"}};
    expected["PackName"] = "Zombie 1/2";
    const std::string packed = entries["entities/entity.json"].Bytes;
    EXPECT_EQ(Ordered::parse(packed).dump(), expected.dump());  // key order included
    // The pack holds the same bytes as the local file.
    EXPECT_EQ(packed, LocalEntity("zombie"));
    Back(*app);

    // Missing stats are added at the end of the components with the shown defaults; the
    // values nobody changed stay as they were; a blank name takes the mob's.
    Edit(*app, 2);
    Type(*app, EDIT_PACK_NAME, "");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    installs = Installs(*app);
    ASSERT_EQ(installs.size(), 2u);
    EXPECT_EQ(fs::path(installs[1]["path"].get<std::string>()).filename(), "Creeper.mcpack");
    Ordered creeper = Ordered::parse(packs_test::ReadArchive(installs[1]["path"].get<std::string>())["entities/entity.json"].Bytes);
    expected = ServiceEntity("creeper");
    auto& added = expected["minecraft:entity"]["components"];
    // An ordered object appends new keys, so these two lines must stay in this order, scale before
    // attack, to match the saved file's key order.
    added["minecraft:scale"] = {{"value", "1"}};
    added["minecraft:attack"] = {{"damage", "3"}};
    // The blank name is saved as typed; the mob's name is used for the pack file alone.
    expected["PackName"] = "";
    EXPECT_EQ(creeper.dump(), expected.dump());
    Back(*app);

    // A range stays as it was; a damage range becomes the shown 3; white space names nothing.
    Edit(*app, 3);
    Type(*app, EDIT_PACK_NAME, "   ");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    installs = Installs(*app);
    ASSERT_EQ(installs.size(), 3u);
    EXPECT_EQ(fs::path(installs[2]["path"].get<std::string>()).filename(), "Spider.mcpack");
    Ordered spider = Ordered::parse(LocalEntity("spider"));
    const Ordered service = ServiceEntity("spider");
    // Compared as whole objects: the range must survive the save although its field showed no
    // text.
    EXPECT_EQ(spider["minecraft:entity"]["components"]["minecraft:health"],
              service["minecraft:entity"]["components"]["minecraft:health"]);
    // The range gives way to the shown text, stored as the string "3" like a typed value.
    EXPECT_EQ(spider["minecraft:entity"]["components"]["minecraft:attack"], (Ordered{{"damage", "3"}}));
    Back(*app);

    // A name that stays unusable installs nothing and says why.
    Edit(*app, 1);
    Type(*app, EDIT_PACK_NAME, "..");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    // Still the three installs from the saves above.
    EXPECT_EQ(Installs(*app).size(), 3u);
    json toasts = app->Send({{"cmd", "toasts"}})["toasts"];
    ASSERT_FALSE(toasts.empty());
    EXPECT_NE(toasts.back()["text"].get<std::string>().find("Pack not installed"), std::string::npos);
    // The name ".." followed by ".mcpack" would give this file.
    EXPECT_FALSE(fs::exists(DataDir() + "/MineCraftPacks/...mcpack"));
}

// Goes through the ways out of the pop-up: a tap on the background, which just closes it, then
// install, edit and reset. The zombie is used throughout, so the reset at the end has a real edit
// to undo.
TEST_F(AddonMaker, ThePopUpEditsInstallsResetsAndItsBackgroundOnlyCloses) {
    StartEmulator();
    auto app = OpenAddons();

    Tap(*app, CardOptions(0));
    json addons = Addons(*app);
    EXPECT_EQ(addons["popup"]["shown"], true);
    EXPECT_EQ(addons["popup"]["mob"], "zombie");
    // The background's centre lies under the sheet: tap near its corner.
    json rect = app->Send({{"cmd", "get"}, {"path", POPUP_BACKGROUND}})["rect"];
    // The first two numbers of the rectangle are its corner, and 20 further in on both axes is
    // still background.
    json tap = app->Send({{"cmd", "tap"}, {"x", rect[0].get<double>() + 20}, {"y", rect[1].get<double>() + 20}});
    // Confirms which object took the tap; otherwise a tap that landed on the sheet could pass
    // unnoticed.
    EXPECT_NE(tap["clicked"].get<std::string>().find("Background"), std::string::npos) << tap.dump();
    app->Send({{"cmd", "frames"}, {"n", 2}});
    addons = Addons(*app);
    EXPECT_EQ(addons["popup"]["shown"], false);
    // The tap must not reach the card under the pop-up either, which would open the edit screen.
    EXPECT_EQ(addons["edit"]["shown"], false);
    EXPECT_EQ(Installs(*app).size(), 0u);

    Tap(*app, CardOptions(0));
    Tap(*app, POPUP_INSTALL);
    Settle(*app);
    json installs = Installs(*app);
    ASSERT_EQ(installs.size(), 1u);
    // Nothing was edited, so the pack is named after the mob.
    EXPECT_EQ(fs::path(installs[0]["path"].get<std::string>()).filename(), "Zombie.mcpack");
    EXPECT_EQ(Addons(*app)["popup"]["shown"], false);

    // An edit lives in the local file until reset fetches the service's copy again.
    Tap(*app, CardOptions(0));
    Tap(*app, POPUP_EDIT);
    EXPECT_EQ(Addons(*app)["edit"]["mob"], "zombie");
    Type(*app, RowField(0), "3");
    Type(*app, EDIT_PACK_NAME, "Big zombie");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    // Shows that the save really changed the local file; without this the equality after the reset
    // would prove nothing.
    EXPECT_NE(LocalEntity("zombie"), packs_test::ReadFile(AppRoot() + "/AddonMaker/entities/zombie.json"));
    Back(*app);
    Tap(*app, CardOptions(0));
    Tap(*app, POPUP_RESET);
    Settle(*app);
    // Compared byte for byte: the reset has to leave the file as the service has it, not a
    // rewritten form of it.
    EXPECT_EQ(LocalEntity("zombie"), packs_test::ReadFile(AppRoot() + "/AddonMaker/entities/zombie.json"));
}

// Fails the list file itself, so the screen opens with no mobs to show. An empty `subgroup` means
// that no tab counts as current.
TEST_F(AddonMaker, ShownBeforeTheListArrivesTheScreenBuildsNothingAndStaysUnmarked) {
    StartEmulator({"--fail-path", "addonmaker.json"});
    auto app = OpenAddons();
    json addons = Addons(*app);
    EXPECT_EQ(addons["listArrived"], false);
    EXPECT_EQ(addons["subgroup"], "");
    EXPECT_EQ(addons["cards"].size(), 0u);
    Tap(*app, TAB_NEW);
    // Tapping the current tab rebuilds nothing, so a tab marked now, without its cards, would stay
    // empty when tapped again after the list came.
    EXPECT_EQ(Addons(*app)["subgroup"], "");
}

}  // namespace
