// The saved skins through the real binary: paint and save a skin, see its card, install
// it as a skin pack, rename and delete it, and find it all again after a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "AddonMakerE2eSupport.h"
#include "PackTestSupport.h"

namespace {

namespace fs = std::filesystem;
using addonmaker_e2e::AddonMakerApp;
using nlohmann::json;
using testing_support::AppProcess;

const std::string MENU_SKIN_MAKER = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup3";
// The paths below are built from this string while the program starts, and initialisation follows
// the order in the file. PANEL therefore has to stay above SAVED and DRAW, and SAVED above
// QUESTION.
const std::string PANEL = "App/Canvas/Panels/SkinMakerPanel/Content/";
const std::string SAVED = PANEL + "SavedSkins/";
const std::string DRAW = PANEL + "DrawScreen/TopRow/";
const std::string RANDOMIZER = "App/Canvas/Panels/RandomizerPanel/Content/Buttons/";
const std::string SKIN_BAR = "App/Canvas/Panels/SkinDetailPanel/Content/ActionBar/";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
// The question about unsaved paint has three answers: BtnYes saves, BtnCancel discards and BtnStay
// goes on editing. The tests see it as dialog 2 in the yourskins probe, and as -1 when no question
// is open.
const std::string QUESTION = SAVED + "SaveDialog/Sheet/";

// The helpers take the running app as an argument instead of keeping it in the fixture, so a test
// can quit one process, start the next on the same data and go on using them.
class SavedSkinsApp : public AddonMakerApp {
protected:
    // Starts a process and walks from the menu to the saved skins. It leaves the emulator alone,
    // so a test calls StartEmulator once and may then call this again for each restart.
    std::unique_ptr<AppProcess> OpenSkinMaker() {
        auto app = StartApp();
        Tap(*app, MENU_SKIN_MAKER);
        Settle(*app);
        return app;
    }
    // Each call asks the app anew. A result kept in a variable is a snapshot, so a test has to ask
    // again after anything that changes the list.
    static json Skins(AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"]; }
    // Needs the list on screen, because it begins with the list's own button. The name must be one
    // the editor accepts, without spaces for example, or nothing is saved.
    static void SaveNew(AppProcess& app, const std::string& name) {
        Tap(app, SAVED + "List/BtnAddNew");
        // Fills x 8 to 15 and y 56 to 63 with opaque blue, so the rectangle ends exactly at the
        // last row of a 64 x 64 skin.
        app.Send({{"cmd", "paintskin"}, {"x", 8}, {"y", 56}, {"w", 8}, {"h", 8}, {"rgba", {0, 0, 255, 255}}});
        Type(app, DRAW + "InputFieldName", name);
        Tap(app, DRAW + "BtnSave");
        // Lets the app run on after the tap, so that the record and its card are there when the
        // caller asks for them.
        app.Send({{"cmd", "frames"}, {"n", 15}});
    }
    // The tests compare this count between rounds of the same steps and never against a fixed
    // number, so it may change with the app's artwork.
    static int LiveTextures(AppProcess& app) {
        return app.Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["textures"]["liveCount"].get<int>();
    }
    // The tests know the screens by number: 2 is a skin's page, 4 the skin maker, 5 the randomizer
    // and 10 the menu.
    static int Panel(AppProcess& app) {
        return app.Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["panel"].get<int>();
    }
    static void Paint(AppProcess& app) {
        app.Send({{"cmd", "paintskin"}, {"x", 8}, {"y", 56}, {"w", 8}, {"h", 8}, {"rgba", {0, 0, 255, 255}}});
    }
    // The editor takes its own taps: nothing of the saved list lies over it. Save with no
    // name tells the user and writes nothing; with a name it saves and closes the editor.
    static void ExpectAUsableEditor(AppProcess& app, bool named = false) {
        EXPECT_EQ(Skins(app)["listShown"], false);
        // Sent as a raw command because the answer names what the tap really hit. If something lay
        // over the field, the clicked path would be that object's and the comparison would fail.
        json tap = app.Send({{"cmd", "tap"}, {"path", DRAW + "InputFieldName"}});
        EXPECT_EQ(tap["clicked"], DRAW + "InputFieldName") << tap.dump();
        app.Send({{"cmd", "endedit"}, {"path", DRAW + "InputFieldName"}});
        tap = app.Send({{"cmd", "tap"}, {"path", DRAW + "BtnSave"}});
        EXPECT_EQ(tap["clicked"], DRAW + "BtnSave") << tap.dump();
        app.Send({{"cmd", "frames"}, {"n", 2}});
        // Both results follow from the name: without one the message shows and the list stays
        // hidden, with one it is the other way round. Callers pass named as true when the field is
        // already filled, as it is for a saved skin.
        EXPECT_EQ(Skins(app)["messageShown"], !named);
        EXPECT_EQ(Skins(app)["listShown"], named);
    }
    // Works from the snapshot it is given, so the index must lie within that snapshot's items.
    static std::string CardOptions(const json& skins, int i) { return skins["items"][i]["path"].get<std::string>() + "/BtnOptions"; }
};

TEST_F(SavedSkinsApp, ASavedSkinShowsInstallsRenamesDeletesAndOutlivesARestart) {
    StartEmulator();
    auto app = OpenSkinMaker();
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);
    EXPECT_EQ(Skins(*app)["addButtonShown"], true);

    // A refused name writes nothing and says why, under the field.
    Tap(*app, SAVED + "List/BtnAddNew");
    Type(*app, DRAW + "InputFieldName", "two words");
    Tap(*app, DRAW + "BtnSave");
    EXPECT_EQ(Skins(*app)["messageShown"], true);
    EXPECT_EQ(Skins(*app)["nameProblem"], "Names cannot contain spaces");
    EXPECT_EQ(Skins(*app)["nameProblemUnder"], DRAW + "InputFieldName");
    // Both rects are read while the message is showing. They hold x, y, width and height, so y
    // plus height is an upper edge. With the field's lower edge at 500, a message at y 470 and 30
    // high ends at 500 and passes, the half pixel allowing for rounding.
    const json field = app->Send({{"cmd", "get"}, {"path", DRAW + "InputFieldName"}});
    const json reason = app->Send({{"cmd", "get"}, {"path", DRAW + "InputFieldName/NameNotValid"}});
    EXPECT_EQ(reason["text"], "Names cannot contain spaces");
    // Screen pixels from the bottom: the line ends where the field starts, or lower.
    EXPECT_LE(reason["rect"][1].get<float>() + reason["rect"][3].get<float>(), field["rect"][1].get<float>() + 0.5f)
        << "below the field, not over it";
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);
    // Nothing painted: leaving asks nothing.
    Tap(*app, DRAW + "BtnCancel");
    // Typing a name does not count as unsaved work here, only paint does, so Cancel goes straight
    // back to the list.
    EXPECT_EQ(Skins(*app)["dialog"], -1);
    EXPECT_EQ(Skins(*app)["listShown"], true);

    SaveNew(*app, "Knight");
    json skins = Skins(*app);
    // Stops the test here if the record is missing, since the next lines index into the array.
    ASSERT_EQ(skins["records"].size(), 1u);
    // Kept as a whole, because the record read after the restart has to equal it field for field.
    const json knight = skins["records"][0];
    EXPECT_EQ(knight["name"], "Knight");
    EXPECT_EQ(fs::path(knight["localPathSource"].get<std::string>()), fs::path(DataDir()) / "yourskins/Knight.png");
    EXPECT_TRUE(fs::exists(knight["urlPathIcon"].get<std::string>()));
    ASSERT_EQ(skins["items"].size(), 1u);
    EXPECT_EQ(skins["items"][0]["icon"]["format"], "ETC2_RGBA8");
    EXPECT_EQ(skins["listShown"], true);

    // Install: a skin pack holding the saved image byte for byte.
    Tap(*app, CardOptions(skins, 0));
    Tap(*app, SAVED + "OptPanel/Sheet/BtnInstall");
    json installs = Installs(*app);
    ASSERT_EQ(installs.size(), 1u);
    // The file name holds the skin's name and install counter twice over: Knight with counter 0
    // gives Knight_0Knight_0.
    EXPECT_EQ(fs::path(installs[0]["path"].get<std::string>()).filename(), "Knight_0Knight_0.mcpack");
    auto entries = packs_test::ReadArchive(installs[0]["path"].get<std::string>());
    ASSERT_TRUE(entries.count("Knight_0.png"));
    std::ifstream png(knight["localPathSource"].get<std::string>(), std::ios::binary);
    EXPECT_EQ(entries["Knight_0.png"].Bytes, std::string(std::istreambuf_iterator<char>(png), {}));
    // The first process has to end before the next line starts another. The assignment runs
    // OpenSkinMaker before it lets go of the old app, so without this both would work on the same
    // data directory.
    EXPECT_EQ(app->Quit(), 0);

    // After a restart: the skin, its card and the install counter are still there.
    app = OpenSkinMaker();
    skins = Skins(*app);
    ASSERT_EQ(skins["records"].size(), 1u);
    EXPECT_EQ(skins["records"][0], knight);
    ASSERT_EQ(skins["items"].size(), 1u);
    Tap(*app, CardOptions(skins, 0));
    Tap(*app, SAVED + "OptPanel/Sheet/BtnInstall");
    installs = Installs(*app);
    ASSERT_EQ(installs.size(), 1u);
    // The counter went from 0 to 1 across the restart. Had it not been stored, this name would be
    // Knight_0Knight_0 again.
    EXPECT_EQ(fs::path(installs[0]["path"].get<std::string>()).filename(), "Knight_1Knight_1.mcpack");
    Tap(*app, SAVED + "OptPanel");  // the scrim closes the panel

    // Rename, then a new skin under the old name: the renamed one keeps its files.
    Tap(*app, CardOptions(skins, 0));
    Tap(*app, SAVED + "OptPanel/Sheet/BtnRename");
    Type(*app, SAVED + "RenameDialog/Sheet/InputFieldAnswer", "Paladin");
    Tap(*app, SAVED + "RenameDialog/Sheet/BtnYes");
    // Gives the rename a few frames to finish before its old name is used again.
    app->Send({{"cmd", "frames"}, {"n", 5}});
    SaveNew(*app, "Knight");
    skins = Skins(*app);
    ASSERT_EQ(skins["records"].size(), 2u);
    // The renamed skin keeps its place at index 0 and the new Knight comes after it. The delete
    // further down relies on this order.
    EXPECT_EQ(skins["records"][0]["name"], "Paladin");
    EXPECT_EQ(fs::path(skins["records"][0]["localPathSource"].get<std::string>()).filename(), "Paladin.png");
    EXPECT_TRUE(fs::exists(skins["records"][0]["urlPathIcon"].get<std::string>()));

    // Delete: record, files and card go.
    const std::string paladinPng = skins["records"][0]["localPathSource"];
    Tap(*app, CardOptions(skins, 0));
    Tap(*app, SAVED + "OptPanel/Sheet/BtnDelete");
    Tap(*app, SAVED + "DeleteDialog/Sheet/BtnYes");
    skins = Skins(*app);
    ASSERT_EQ(skins["records"].size(), 1u);
    EXPECT_EQ(skins["records"][0]["name"], "Knight");
    EXPECT_EQ(skins["items"].size(), 1u);
    EXPECT_FALSE(fs::exists(paladinPng));
    EXPECT_EQ(app->Quit(), 0);

    app = OpenSkinMaker();
    // The deletion was written to disk as well: Paladin does not come back, and Knight is still
    // there.
    EXPECT_EQ(Skins(*app)["records"].size(), 1u);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, TheEmptyListExplainsItsButtonsALongNameEndsBeforeTheOptionsAndTheSheetsWearTheDialogLook) {
    StartEmulator();
    auto app = OpenSkinMaker();
    // With nothing saved, the empty grid says what the two buttons under it do.
    const std::string emptyText =
        "No saved skins yet\nNew skin: paint your own on a blank model.\nRandom skin: try one from the catalog, then edit or install it.";
    EXPECT_EQ(Skins(*app)["emptyState"], emptyText);
    // Written without spaces, since the editor refuses those, and long enough that the card cannot
    // show it whole.
    const std::string longName = "TheKnightOfTheLongAndWindingRoadThatNeverEnds";
    SaveNew(*app, longName);
    Settle(*app);
    const json skins = Skins(*app);
    // The explanation has to go as soon as there is one card, and the probe then answers null.
    EXPECT_EQ(skins["emptyState"], nullptr);
    ASSERT_EQ(skins["items"].size(), 1u);
    const std::string card = skins["items"][0]["path"];
    const json options = app->Send({{"cmd", "get"}, {"path", card + "/BtnOptions"}});
    // The checks sit inside a loop that skips every other text. Without this flag the test would
    // pass even if the card's name were not in the layout at all.
    bool seen = false;
    const json layout = app->Send({{"cmd", "inspect"}, {"probe", "layout"}});
    for (const json& t : layout["texts"]) {
        if (t["path"] != card + "/NameBand/Name") continue;
        seen = true;
        EXPECT_EQ(t["text"], longName);
        EXPECT_EQ(t["truncated"], true);
        EXPECT_EQ(t["overflow"], false);
        // The right edge of the drawn text, x plus width, may touch the left edge of the options
        // button but not pass it.
        EXPECT_LE(t["drawn"][0].get<float>() + t["drawn"][2].get<float>(), options["rect"][0].get<float>()) << t.dump();
    }
    EXPECT_TRUE(seen);

    // The options and the questions share the rounded sheet of the app's other dialogs.
    const json dialogSheet = app->Send({{"cmd", "get"}, {"path", "App/Canvas/QuestionPopup/Sheet/Face"}});
    ASSERT_EQ(dialogSheet["ok"], true) << dialogSheet.dump();
    for (const char* sheet : {"OptPanel", "RenameDialog", "DeleteDialog", "SaveDialog"})
        EXPECT_EQ(app->Send({{"cmd", "get"}, {"path", SAVED + sheet + "/Sheet/Face"}})["sprite"], dialogSheet["sprite"]) << sheet;

    // The delete question's confirm is in the danger colour, its cancel is not.
    Tap(*app, card + "/BtnOptions");
    Tap(*app, SAVED + "OptPanel/Sheet/BtnDelete");
    const auto colour = [&](const std::string& path) { return app->Send({{"cmd", "get"}, {"path", path}})["color"]; };
    const json danger = colour(SAVED + "DeleteDialog/Sheet/BtnYes");
    ASSERT_EQ(danger.size(), 4u);
    // Channels run from 0 to 1, so 0.929 is about 237 of 255 and 0.333 about 85. The tolerance of
    // 0.01 allows between two and three of those steps.
    EXPECT_NEAR(danger[0].get<float>(), 0.929f, 0.01f);
    EXPECT_NEAR(danger[1].get<float>(), 0.333f, 0.01f);
    EXPECT_NE(colour(SAVED + "DeleteDialog/Sheet/BtnCancel"), danger);
    EXPECT_NE(colour(SAVED + "RenameDialog/Sheet/BtnYes"), danger);
    // Going through with the delete empties the list again, which leads back to the explanation
    // checked at the start.
    Tap(*app, SAVED + "DeleteDialog/Sheet/BtnYes");
    Settle(*app);
    EXPECT_EQ(Skins(*app)["emptyState"], emptyText) << "the last skin deleted";
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, EditFromTheRandomizerOrACardGivesAUsableEditorAlsoAfterAResizeAndLeaksNoTexture) {
    StartEmulator();
    auto app = OpenSkinMaker();
    SaveNew(*app, "Knight");
    std::vector<int> live;
    // Two rounds run at the first screen size and two after the resize, which happens while the
    // list is showing.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 2) app->Send({{"cmd", "screen"}, {"width", 900}, {"height", 1700}});
        Tap(*app, SAVED + "List/BtnRandomizer");
        Settle(*app);
        ASSERT_EQ(Panel(*app), 5);
        // Counted at the same point of each round, with one pick on screen, so that the numbers
        // can be compared.
        live.push_back(LiveTextures(*app));
        Tap(*app, RANDOMIZER + "BtnEdit");
        ASSERT_EQ(Panel(*app), 4);
        // A pick from the randomizer brings no name along, so Save has to complain and the editor
        // stays open for the Cancel below.
        ExpectAUsableEditor(*app);
        Tap(*app, DRAW + "BtnCancel");  // nothing painted: the list again
        EXPECT_EQ(Skins(*app)["listShown"], true);
        Settle(*app);
    }
    // Each round shows one pick and leaves one edit: the count stays where it was.
    EXPECT_EQ(live[1], live[0]);
    // Compares the second round after the resize with the second one before it, and leaves out
    // live[2], taken right after the change of size.
    EXPECT_EQ(live[3], live[1]);

    // After the resize, a saved skin's card opens a usable editor too.
    json skins = Skins(*app);
    ASSERT_EQ(skins["items"].size(), 1u);
    // A tap on the card itself opens the editor, while its BtnOptions opens the panel with
    // install, rename and delete.
    Tap(*app, skins["items"][0]["path"].get<std::string>());
    EXPECT_EQ(Skins(*app)["editTarget"], "Knight");
    ExpectAUsableEditor(*app, true);
    // Saving under the name it already has replaces the record and does not add a second one.
    EXPECT_EQ(Skins(*app)["records"].size(), 1u);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, EditOnASkinPageOpensTheEditorOnThatSkinWithoutALeak) {
    StartEmulator();
    auto app = StartApp();
    std::vector<int> live;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Tap(*app, "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup2");
        Settle(*app);
        const json list = app->Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["list"];
        ASSERT_FALSE(list.empty());
        // Opens the page by the source path from the navigation probe, so the test does not depend
        // on where the item lies in a scrolled list.
        app->Send({{"cmd", "openitem"}, {"source", list[0]}});
        Settle(*app);
        live.push_back(LiveTextures(*app));
        Tap(*app, SKIN_BAR + "BtnEdit");
        Settle(*app);
        ASSERT_EQ(Panel(*app), 4);
        ExpectAUsableEditor(*app);
        app->Send({{"cmd", "wait"}, {"seconds", 1.05}});  // the menu button's tap block
        Tap(*app, BTN_MENU);
        // Nothing was painted, so the menu opens at once without the question. Each round has to
        // end here, because the next one starts from a menu button.
        ASSERT_EQ(Panel(*app), 10);
    }
    // The first round is left out and the later two are compared with each other.
    EXPECT_EQ(live[2], live[1]);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, UnsavedPaintAsksBeforeTheMenuOrTheWindowCloseAndEscapeOrCloseAnswersStay) {
    StartEmulator();
    auto app = OpenSkinMaker();
    Tap(*app, SAVED + "List/BtnAddNew");
    // The paint is what makes the edit unsaved. Without it the menu button would leave at once and
    // no question would appear.
    Paint(*app);
    app->Send({{"cmd", "wait"}, {"seconds", 1.05}});

    // The menu button asks; Stay and Escape keep the edit, painting goes on.
    Tap(*app, BTN_MENU);
    EXPECT_EQ(Panel(*app), 4);
    EXPECT_EQ(Skins(*app)["dialog"], 2);
    EXPECT_EQ(Skins(*app)["isPaintingBlocked"], true);
    Tap(*app, QUESTION + "BtnStay");
    EXPECT_EQ(Skins(*app)["dialog"], -1);
    EXPECT_EQ(Skins(*app)["isPaintingBlocked"], false);
    app->Send({{"cmd", "wait"}, {"seconds", 1.05}});
    Tap(*app, BTN_MENU);
    // Escape answers the open question and goes no further: the panel is still 4 afterwards.
    EXPECT_EQ(app->Send({{"cmd", "key"}, {"key", "Escape"}})["focused"], true);
    EXPECT_EQ(Skins(*app)["dialog"], -1);
    EXPECT_EQ(Panel(*app), 4);

    // The window's close button asks too; pressed again while asking, it answers Stay.
    EXPECT_EQ(app->Send({{"cmd", "close"}})["closing"], false);
    EXPECT_EQ(Skins(*app)["dialog"], 2);
    EXPECT_EQ(app->Send({{"cmd", "close"}})["closing"], false);
    EXPECT_EQ(Skins(*app)["dialog"], -1);

    // Discard from the menu's question: the menu shows, nothing saved.
    app->Send({{"cmd", "wait"}, {"seconds", 1.05}});
    Tap(*app, BTN_MENU);
    Tap(*app, QUESTION + "BtnCancel");
    EXPECT_EQ(Panel(*app), 10);
    // Discard has to leave no trace, and the new skin painted below starts from this empty list.
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);

    // Save from the close's question: the skin lands, then the app quits by itself.
    Tap(*app, MENU_SKIN_MAKER);
    Tap(*app, SAVED + "List/BtnAddNew");
    Paint(*app);
    Type(*app, DRAW + "InputFieldName", "Kept");
    app->Send({{"cmd", "endedit"}, {"path", DRAW + "InputFieldName"}});
    EXPECT_EQ(app->Send({{"cmd", "close"}})["closing"], false);
    app->Send({{"cmd", "tap"}, {"path", QUESTION + "BtnYes"}});
    // Wait takes the place of Quit because the app must end by itself once the skin is saved. The
    // restart below shows that the save came before the exit.
    EXPECT_EQ(app->Wait(), 0);

    app = OpenSkinMaker();
    ASSERT_EQ(Skins(*app)["records"].size(), 1u);
    EXPECT_EQ(Skins(*app)["records"][0]["name"], "Kept");
    // Nothing unsaved: the close button closes at once.
    EXPECT_EQ(app->Send({{"cmd", "close"}})["closing"], true);
    EXPECT_EQ(app->Wait(), 0);
}

TEST_F(SavedSkinsApp, ASkinPageWhoseFileIsFarTooLargeIsRefusedByTheEditorWithAMessage) {
    StartEmulator();
    auto app = StartApp();
    Tap(*app, "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup2");
    Settle(*app);
    const json list = app->Send({{"cmd", "inspect"}, {"probe", "navigation"}})["navigation"]["list"];
    ASSERT_FALSE(list.empty());
    // A PNG that says 8192 x 8192: the editor must refuse it before decoding it.
    const std::string source = list.back();
    {
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
        // Replaces a picture of the app's own catalog. The length is passed along, so zero bytes
        // do not cut the data short, and the temporary stream closes at the end of the statement,
        // before the app opens the page. Decoded at four bytes a pixel, the claimed size would
        // take 8192 x 8192 x 4 = 268435456 bytes.
        std::ofstream(AppRoot() + "/" + source, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    }
    app->Send({{"cmd", "openitem"}, {"source", source}});
    Settle(*app);
    Tap(*app, SKIN_BAR + "BtnEdit");
    Settle(*app);
    EXPECT_EQ(Panel(*app), 2);  // still the skin's page
    // The panel number alone would not show an edit that had begun behind the page, so the
    // editor's own state is checked too.
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "skinmaker"}})["skinmaker"]["editing"], false);
    const json toasts = app->Send({{"cmd", "toasts"}})["toasts"];
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back()["text"], "This picture is not a skin and cannot be edited");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, EveryProbeAnswersBeforeAnyScreenWasOpened) {
    StartEmulator();
    auto app = StartApp();
    // A probe must be able to answer for a screen that was never built. A new probe belongs in
    // this list.
    for (const char* probe : {"yourskins", "skinmaker", "catalog", "navigation", "list", "detail", "search", "actions",
                              "addons", "nicknames", "faq", "servers"}) {
        json answer = app->Send({{"cmd", "inspect"}, {"probe", probe}});
        EXPECT_EQ(answer["ok"], true) << probe << ": " << answer.dump();
    }
    const json skins = Skins(*app);
    // The saved skins are not read at start-up, so the probe reports them as not loaded instead of
    // loading them just to answer.
    EXPECT_EQ(skins["loaded"], false);
    EXPECT_EQ(skins["records"].size(), 0u);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, AnUnreadableListFileIsSetAsideAndTheListStartsEmpty) {
    StartEmulator();
    // The app has not run yet, so the directory may be missing and the broken file could not be
    // written.
    fs::create_directories(DataDir());
    { std::ofstream(fs::path(DataDir()) / "ContentYourSkins.json") << "{\"dataYourSkins\":[{\"name\":"; }
    auto app = OpenSkinMaker();
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);
    // Saving has to work after the bad file was moved away, with the new list under the usual
    // name.
    SaveNew(*app, "Fresh");
    EXPECT_EQ(Skins(*app)["records"].size(), 1u);
    EXPECT_EQ(app->Quit(), 0);
    int asideCount = 0;
    // rfind with position 0 matches at the start of the name only, so this counts names with that
    // prefix whatever follows the dash.
    for (const auto& e : fs::directory_iterator(DataDir()))
        if (e.path().filename().string().rfind("ContentYourSkins.json.unreadable-", 0) == 0) ++asideCount;
    // Exactly one copy: the broken file was kept, and the later save did not set another one
    // aside.
    EXPECT_EQ(asideCount, 1);
}

}  // namespace
