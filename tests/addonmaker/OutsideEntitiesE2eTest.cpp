// Creature files as the storage service may hold them, through the real binary: numbers
// in every written form, and a file nested far too deep.
#include "AddonMakerE2eSupport.h"

namespace {

using namespace addonmaker_e2e;
namespace fs = std::filesystem;

const std::string MENU_ADDONS = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup9";
const std::string CONTENT = "App/Canvas/Panels/AddonsPanel/Content";
const std::string CARDS = CONTENT + "/AddonsScreen/Cards/Viewport/Content";
const std::string EDIT = CONTENT + "/AddonEditScreen";
const std::string EDIT_SAVE = EDIT + "/BtnSave";
const std::string EDIT_BACK = EDIT + "/BtnEditBack";
const std::string POPUP_INSTALL = CONTENT + "/OptPopup/Sheet/BtnInstall";

// Indexes count from 0 among siblings of the same name, so Card(0) is the first creature in the
// list.
std::string Card(int i) { return CARDS + "/MobCard[" + std::to_string(i) + "]"; }
std::string RowField(int i) { return EDIT + "/Rows/StatRow[" + std::to_string(i) + "]/Field"; }

// The extra text lands inside "minecraft:entity" right after the components object, so it has to
// bring its own leading comma, as in ,"events":{}.
std::string Entity(const std::string& id, const std::string& components, const std::string& extra = "") {
    return R"({"format_version":"1.16.0","minecraft:entity":{"description":{"identifier":"minecraft:)" + id +
           R"("},"components":)" + components + extra + "}}";
}

class AddonMakerOutsideFiles : public AddonMakerApp {
protected:
    // Binary mode keeps the bytes exactly as given, which the checks on number spelling depend on.
    // Both tests write their files before the emulator and the app start.
    void WriteServiceEntity(const std::string& mob, const std::string& text) {
        std::ofstream(AppRoot() + "/AddonMaker/entities/" + mob + ".json", std::ios::binary) << text;
    }
    // Reads the app's own copy in its data folder, not the service's. A file that does not exist
    // gives an empty string, so comparing before and after also works when nothing was ever saved.
    std::string LocalEntity(const std::string& mob) {
        std::ifstream in(DataDir() + "/AddonMaker/entities/" + mob + ".json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::unique_ptr<AppProcess> OpenAddons() {
        auto app = StartApp();
        Tap(*app, MENU_ADDONS);
        Settle(*app);
        return app;
    }
    // Searches the log from index 0, so a line written at any earlier step of the test is found.
    static bool LogHas(AppProcess& app, const std::string& text) {
        const json answer = app.Send({{"cmd", "log"}, {"since", 0}});
        for (auto& line : answer["lines"])
            if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AddonMakerOutsideFiles, StatsShowWithoutExponentsAndUntouchedOnesAreWrittenBackByteForByte) {
    // Each stat uses a spelling that a parse and reprint through double could change. The
    // collision box is no stat, so its 5E-06 and 1.250 show that the rest of the file is kept too.
    WriteServiceEntity("zombie", Entity("zombie",
                                        R"({"minecraft:scale":{"value":1e300},"minecraft:health":{"value":12345678,"max":12345678},)"
                                        R"("minecraft:movement":{"value":0.000005},"minecraft:attack":{"damage":-0},)"
                                        R"("minecraft:collision_box":{"width":5E-06,"height":1.250}})"));
    StartEmulator();
    auto app = OpenAddons();
    Tap(*app, Card(0));
    json rows = Addons(*app)["edit"]["rows"];
    ASSERT_EQ(rows.size(), 4u) << rows.dump();
    // Rows come as scale, health, movement and attack, each in plain decimals: 1e300 is shown as a
    // 1 with 300 zeros.
    const std::vector<std::string> shown = {"1" + std::string(300, '0'), "12345678", "0.000005", "-0"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]["text"], shown[i]) << i;
    // Outside the ranges a typed value must keep to, but the creature's own: not refused.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]["invalid"], false) << i;

    // Saving without typing anything is allowed and still leads to one install.
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    ASSERT_EQ(Installs(*app).size(), 1u);
    std::string saved = LocalEntity("zombie");
    // The file has the spelling as it came, not the one on screen: 1e300 and not the 301 digits.
    // The commas after value and width tie those matches to the whole number.
    for (const char* kept : {R"("value": 1e300)", R"("value": 12345678,)", R"("max": 12345678)", R"("value": 0.000005)",
                             R"("damage": -0)", R"("width": 5E-06,)", R"("height": 1.250)"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;

    // A typed value is written as typed; the others still keep their text.
    Tap(*app, EDIT_BACK);
    Tap(*app, Card(0));
    // Row 2 is movement, whose 0.000005 gives way to the string "0.5", while scale and damage keep
    // their number text through this second save.
    Type(*app, RowField(2), "0.5");
    Tap(*app, EDIT_SAVE);
    Settle(*app);
    saved = LocalEntity("zombie");
    EXPECT_NE(saved.find(R"("value": "0.5")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("value": 1e300)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("damage": -0)"), std::string::npos) << saved;
}

TEST_F(AddonMakerOutsideFiles, ACreatureFileNestedTooDeepIsRefusedOnOpeningSavingAndInstalling) {
    // 100000 levels are far beyond the limit of 256, and enough to exhaust the stack of a parser
    // or printer that recurses once per level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Deep in a stat value (shown on opening) and deep elsewhere (written on saving).
    WriteServiceEntity("zombie", Entity("zombie", R"({"minecraft:health":{"value":)" + deep + "}}"));
    WriteServiceEntity("skeleton", Entity("skeleton", R"({"minecraft:health":{"value":10}})", R"(,"events":)" + deep));
    StartEmulator();
    auto app = OpenAddons();
    // The two files differ in where the depth sits, zombie in a stat and skeleton in events
    // outside the components, yet both are refused as soon as they are opened.
    for (int card : {0, 1}) {
        const std::string mob = card == 0 ? "zombie" : "skeleton";
        Tap(*app, Card(card));
        json edit = Addons(*app)["edit"];
        // The edit screen still opens, but with no rows and saving disabled.
        EXPECT_EQ(edit["shown"], true) << mob;
        EXPECT_EQ(edit["rows"].size(), 0u) << mob;
        EXPECT_EQ(edit["saveEnabled"], false) << mob;
        const std::string before = LocalEntity(mob);
        // Save is disabled, so the tap is sent regardless to show that it does nothing: the local
        // file must be the same before and after.
        app->Send({{"cmd", "tap"}, {"path", EDIT_SAVE}});
        Settle(*app);
        EXPECT_EQ(LocalEntity(mob), before) << mob;
        Tap(*app, EDIT_BACK);
    }
    EXPECT_TRUE(LogHas(*app, "Entity file of zombie not read"));
    EXPECT_TRUE(LogHas(*app, "nested deeper than 256 levels"));

    // The pop-up's install reads the file too.
    Tap(*app, Card(1) + "/BtnOptions");
    Tap(*app, POPUP_INSTALL);
    Settle(*app);
    // Installing from the pop-up skips the edit screen, so it has to refuse the file by itself: no
    // install, and the reason in the latest toast.
    EXPECT_EQ(Installs(*app).size(), 0u);
    json toasts = app->Send({{"cmd", "toasts"}})["toasts"];
    ASSERT_FALSE(toasts.empty());
    EXPECT_NE(toasts.back()["text"].get<std::string>().find("nested deeper than 256 levels"), std::string::npos);
    // A clean exit shows that the process lived through all the refusals.
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
