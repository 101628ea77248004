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
const std::string PANEL = "App/Canvas/Panels/SkinMakerPanel/Content/";
const std::string SAVED = PANEL + "SavedSkins/";
const std::string DRAW = PANEL + "DrawScreen/TopRow/";

class SavedSkinsApp : public AddonMakerApp {
protected:
    std::unique_ptr<AppProcess> OpenSkinMaker() {
        auto app = StartApp();
        Tap(*app, MENU_SKIN_MAKER);
        Settle(*app);
        return app;
    }
    static json Skins(AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"]; }
    static void SaveNew(AppProcess& app, const std::string& name) {
        Tap(app, SAVED + "List/BtnAddNew");
        app.Send({{"cmd", "paintskin"}, {"x", 8}, {"y", 56}, {"w", 8}, {"h", 8}, {"rgba", {0, 0, 255, 255}}});
        Type(app, DRAW + "InputFieldName", name);
        Tap(app, DRAW + "BtnSave");
        app.Send({{"cmd", "frames"}, {"n", 15}});
    }
    static std::string CardOptions(const json& skins, int i) { return skins["items"][i]["path"].get<std::string>() + "/BtnOptions"; }
};

TEST_F(SavedSkinsApp, ASavedSkinShowsInstallsRenamesDeletesAndOutlivesARestart) {
    StartEmulator();
    auto app = OpenSkinMaker();
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);
    EXPECT_EQ(Skins(*app)["addButtonShown"], true);

    // A refused name writes nothing and tells the user.
    Tap(*app, SAVED + "List/BtnAddNew");
    Type(*app, DRAW + "InputFieldName", "two words");
    Tap(*app, DRAW + "BtnSave");
    EXPECT_EQ(Skins(*app)["messageShown"], true);
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);
    // Nothing painted: leaving asks nothing.
    Tap(*app, DRAW + "BtnCancel");
    EXPECT_EQ(Skins(*app)["dialog"], -1);
    EXPECT_EQ(Skins(*app)["listShown"], true);

    SaveNew(*app, "Knight");
    json skins = Skins(*app);
    ASSERT_EQ(skins["records"].size(), 1u);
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
    EXPECT_EQ(fs::path(installs[0]["path"].get<std::string>()).filename(), "Knight_0Knight_0.mcpack");
    auto entries = packs_test::ReadArchive(installs[0]["path"].get<std::string>());
    ASSERT_TRUE(entries.count("Knight_0.png"));
    std::ifstream png(knight["localPathSource"].get<std::string>(), std::ios::binary);
    EXPECT_EQ(entries["Knight_0.png"].Bytes, std::string(std::istreambuf_iterator<char>(png), {}));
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
    EXPECT_EQ(fs::path(installs[0]["path"].get<std::string>()).filename(), "Knight_1Knight_1.mcpack");
    Tap(*app, SAVED + "OptPanel");  // the scrim closes the panel

    // Rename, then a new skin under the old name: the renamed one keeps its files.
    Tap(*app, CardOptions(skins, 0));
    Tap(*app, SAVED + "OptPanel/Sheet/BtnRename");
    Type(*app, SAVED + "RenameDialog/Sheet/InputFieldAnswer", "Paladin");
    Tap(*app, SAVED + "RenameDialog/Sheet/BtnYes");
    app->Send({{"cmd", "frames"}, {"n", 5}});
    SaveNew(*app, "Knight");
    skins = Skins(*app);
    ASSERT_EQ(skins["records"].size(), 2u);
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
    EXPECT_EQ(Skins(*app)["records"].size(), 1u);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SavedSkinsApp, AnUnreadableListFileIsSetAsideAndTheListStartsEmpty) {
    StartEmulator();
    fs::create_directories(DataDir());
    { std::ofstream(fs::path(DataDir()) / "ContentYourSkins.json") << "{\"dataYourSkins\":[{\"name\":"; }
    auto app = OpenSkinMaker();
    EXPECT_EQ(Skins(*app)["records"].size(), 0u);
    SaveNew(*app, "Fresh");
    EXPECT_EQ(Skins(*app)["records"].size(), 1u);
    EXPECT_EQ(app->Quit(), 0);
    int asideCount = 0;
    for (const auto& e : fs::directory_iterator(DataDir()))
        if (e.path().filename().string().rfind("ContentYourSkins.json.unreadable-", 0) == 0) ++asideCount;
    EXPECT_EQ(asideCount, 1);
}

}  // namespace
