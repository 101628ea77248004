// Bringing a PNG into the skin maker and a saved skin out to the pictures, through the
// real binary: a dropped 64 x 32 skin opens upgraded and unsaved, refused files say why,
// an export never writes over an earlier one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "AddonMakerE2eSupport.h"
#include "ScopedEnv.h"
#include "engine/gfx/PngCodec.h"

namespace {

namespace fs = std::filesystem;
using addonmaker_e2e::AddonMakerApp;
using nlohmann::json;
using testing_support::AppProcess;

const std::string MENU_SKIN_MAKER = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup3";
const std::string SAVED = "App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/";
const std::string DRAW = "App/Canvas/Panels/SkinMakerPanel/Content/DrawScreen/TopRow/";

/// A w x h PNG, each texel (x, row from the top) its own colour.
std::vector<uint8_t> Png(int w, int h) {
    // The cast makes the product a size_t before it is multiplied further, so the sum is not done
    // in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int top = 0; top < h; ++top)
        for (int x = 0; x < w; ++x) {
            // Rows are stored from the top, four bytes a texel. In a picture 64 wide, texel (4,
            // 20) starts at byte (20 * 64 + 4) * 4 = 5136.
            uint8_t* p = &rgba[(static_cast<size_t>(top) * w + x) * 4];
            // Red tells the column and green the row: (4, 20) becomes 16, 80, 7, 255. The byte
            // wraps at 256, so the colours are unique up to 64 x 64 and repeat every 64 texels
            // beyond that.
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(top * 4), p[2] = 7, p[3] = 255;
        }
    return engine::PngCodec::Encode(rgba.data(), w, h, 4);
}

// SetUp prepares the emulator and the settings but does not start the app, so a test can still
// change files or the environment that the app reads when it starts.
class SkinImportApp : public AddonMakerApp {
protected:
    void SetUp() override {
        StartEmulator();
        // Reads the settings back and adds one key, so the others stay as they were. The pictures
        // folder then lies inside the test's own work directory, and an export does not reach the
        // user's real one.
        json config = addonmaker_e2e::ReadJson(_work.Path() + "/config.json");
        config["gallery.folder"] = _work.Path() + "/pictures";
        _work.Write("config.json", config.dump());
    }
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        _work.Write(name, std::string(bytes.begin(), bytes.end()));
        return _work.Path() + "/" + name;
    }
    // Without coordinates the answer covers the editor as a whole; with them it also holds that
    // texel's colour. Rows count from the bottom, so callers turn a row from the top into 63 - row
    // for a skin 64 high.
    static json Editor(AppProcess& app, int x = -1, int y = -1) {
        json cmd = {{"cmd", "inspect"}, {"probe", "skinmaker"}};
        if (x >= 0) cmd["x"] = x, cmd["y"] = y;
        return app.Send(cmd)["skinmaker"];
    }
    // Returns the answer to the drop itself, then runs three frames so that the editor, a message
    // or a question is in place for the caller's next command.
    static json Drop(AppProcess& app, const std::string& path) {
        json answer = app.Send({{"cmd", "drop"}, {"path", path}});
        app.Send({{"cmd", "frames"}, {"n", 3}});
        return answer;
    }
    /// From the menu to the saved skins, then the list's button `button`.
    static void OpenSavedSkinsAndTap(AppProcess& app, const std::string& button) {
        // The menu has to be on screen, as it is right after StartApp.
        Tap(app, MENU_SKIN_MAKER);
        Settle(app);
        Tap(app, SAVED + "List/" + button);
    }
    static std::string LastToast(AppProcess& app) {
        json toasts = app.Send({{"cmd", "toasts"}})["toasts"];
        // With no message at all this gives an empty text. A search for a reason in it finds
        // nothing, so the caller's check fails as it should.
        return toasts.empty() ? "" : toasts.back()["text"].get<std::string>();
    }
};

TEST_F(SkinImportApp, ADropped64x32SkinOpensUpgradedAsANewUnsavedSkinAndOthersAreRefusedWithTheReason) {
    auto app = StartApp();
    Tap(*app, MENU_SKIN_MAKER);
    Settle(*app);

    std::vector<uint8_t> big = Png(64, 64);
    // A valid 64 x 64 PNG padded to 1048586 bytes, ten more than 1 MiB. Its dimensions are fine,
    // so the size of the file is what gets it refused.
    big.resize(1024 * 1024 + 10);
    struct Refusal {
        std::string file;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    // Each file breaks a different rule, and the expected text is the part of the message that
    // names that rule. The 1100 wide picture, for example, is over the limit of 1024.
    const Refusal refusals[] = {
        {"notes.png", {'n', 'o', 't', 'e', 's'}, "not a PNG"},
        {"tiny.png", Png(32, 32), "32 x 32"},
        {"wide.png", Png(1100, 4), "at most 1024 pixels"},
        {"big.png", big, "at most 1 MiB"},
    };
    for (const Refusal& r : refusals) {
        json answer = Drop(*app, WriteFile(r.file, r.bytes));
        EXPECT_EQ(answer["opened"], false) << r.file;
        EXPECT_NE(LastToast(*app).find(r.reason), std::string::npos) << r.file << ": " << LastToast(*app);
        // No refusal may leave an editor open, or the next drop would meet an edit in progress.
        EXPECT_EQ(Editor(*app)["editing"], false) << r.file;
    }

    EXPECT_EQ(Drop(*app, WriteFile("old.png", Png(64, 32)))["opened"], true);
    json editor = Editor(*app);
    EXPECT_EQ(editor["editing"], true);
    // The dropped skin counts as new and unsaved, although it came from a file.
    EXPECT_EQ(editor["isSave"], false);
    EXPECT_EQ(editor["texture"]["width"], 64);
    EXPECT_EQ(editor["texture"]["height"], 64);
    // The right leg's front texel (4, 20 from the top) shows at the left leg's front,
    // flipped: (23, 52 from the top); rows in the probe count from the bottom.
    EXPECT_EQ(Editor(*app, 23, 63 - 52)["pixel"]["rgba"], Editor(*app, 4, 63 - 20)["pixel"]["rgba"]);
    // Fixes the colour itself: 4 * 4 = 16 and 20 * 4 = 80. Two blank texels would also be equal,
    // so the comparison above is not enough.
    EXPECT_EQ(Editor(*app, 4, 63 - 20)["pixel"]["rgba"], json::array({16, 80, 7, 255}));
    // The new outer layer is clear.
    EXPECT_EQ(Editor(*app, 0, 63 - 40)["pixel"]["rgba"], json::array({0, 0, 0, 0}));

    // Unsaved paint is open: another drop asks first.
    Drop(*app, WriteFile("next.png", Png(64, 64)));
    // Dialog 2 is the question about unsaved work. The picture dropped first must not be lost to
    // the second.
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"]["dialog"], 2);
}

TEST_F(SkinImportApp, ExportPutsTheSavedPngInThePicturesAndNeverOverwrites) {
    auto app = StartApp();
    OpenSavedSkinsAndTap(*app, "BtnAddNew");
    app->Send({{"cmd", "paintskin"}, {"x", 8}, {"y", 56}, {"w", 8}, {"h", 8}, {"rgba", {0, 0, 255, 255}}});
    Type(*app, DRAW + "InputFieldName", "Knight");
    Tap(*app, DRAW + "BtnSave");
    app->Send({{"cmd", "frames"}, {"n", 15}});
    json skins = app->Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"];
    ASSERT_EQ(skins["items"].size(), 1u);
    const std::string options = skins["items"][0]["path"].get<std::string>() + "/BtnOptions";
    const std::string saved = skins["records"][0]["localPathSource"];
    const fs::path album = fs::path(_work.Path()) / "pictures" / "Blockshelf Skins";
    // The second pass exports the same skin under the same name and so meets the file from the
    // first. It has to pick the name with (1).
    for (int i = 0; i < 2; ++i) {
        Tap(*app, options);
        Tap(*app, SAVED + "OptPanel/Sheet/BtnExport");
    }
    ASSERT_TRUE(fs::exists(album / "Knight.png"));
    ASSERT_TRUE(fs::exists(album / "Knight (1).png"));
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Checked after both exports, so this also shows that the second one left the first file
    // alone.
    EXPECT_EQ(bytes(album / "Knight.png"), bytes(saved));
    EXPECT_EQ(bytes(album / "Knight (1).png"), bytes(saved));
    // The message names the folder, which tells the user where the picture went.
    EXPECT_NE(LastToast(*app).find(album.string()), std::string::npos) << LastToast(*app);
}

TEST_F(SkinImportApp, TheKeyboardUndoesRedoesAndPicksToolsInTheEditor) {
    auto app = StartApp();
    OpenSavedSkinsAndTap(*app, "BtnAddNew");
    // The texture's hash stands for the whole picture, so undo and redo can be checked exactly
    // without reading each texel.
    const json start = Editor(*app)["texture"]["sha256"];
    app->Send({{"cmd", "drag"}, {"path", "App/Canvas/Panels/SkinMakerPanel/Content/DrawScreen/Stage/SkinModelPreview/ModelView"},
               {"dx", 0}, {"dy", -60}, {"frames", 6}});
    app->Send({{"cmd", "frames"}, {"n", 2}});
    const json painted = Editor(*app)["texture"]["sha256"];
    // The stroke must have changed something. With equal hashes the undo and redo checks below
    // would pass without proving anything.
    ASSERT_NE(painted, start);
    app->Send({{"cmd", "key"}, {"key", "Z"}, {"mods", {"ctrl"}}});
    EXPECT_EQ(Editor(*app)["texture"]["sha256"], start);
    app->Send({{"cmd", "key"}, {"key", "Z"}, {"mods", {"ctrl", "shift"}}});
    EXPECT_EQ(Editor(*app)["texture"]["sha256"], painted);
    app->Send({{"cmd", "key"}, {"key", "G"}});
    app->Send({{"cmd", "key"}, {"key", "]"}});
    json editor = Editor(*app);
    // G chose tool 4 and the bracket key raised the brush size to 1. Both values are checked again
    // after the right click, or could be changed by it.
    EXPECT_EQ(editor["tool"], 4);
    EXPECT_EQ(editor["size"], 1);

    // The right button picks the colour under it and changes nothing else.
    const json rect = app->Send({{"cmd", "get"}, {"path", "App/Canvas/Panels/SkinMakerPanel/Content/DrawScreen/Stage/SkinModelPreview/ModelView"}})["rect"];
    // The middle of the view across and 0.7 of its height up. For a rect of 100, 200, 400, 500
    // that is the point (300, 550).
    const double cx = rect[0].get<double>() + rect[2].get<double>() / 2, cy = rect[1].get<double>() + rect[3].get<double>() * 0.7;
    const json pick = app->Send({{"cmd", "pick"}, {"x", cx}, {"y", cy}});
    ASSERT_EQ(pick["hit"], true) << pick.dump();
    // Read before the right click, so the expected colour does not come from the action being
    // tested.
    const json under = Editor(*app, pick["pixel"][0].get<int>(), pick["pixel"][1].get<int>())["pixel"]["rgba"];
    EXPECT_EQ(app->Send({{"cmd", "rightclick"}, {"x", cx}, {"y", cy}})["taken"], true);
    editor = Editor(*app);
    EXPECT_EQ(editor["color"], under);
    EXPECT_EQ(editor["tool"], 4);
    EXPECT_EQ(editor["texture"]["sha256"], painted);
    // A point in the corner of the window is not on the model, so the click is left untaken.
    EXPECT_EQ(app->Send({{"cmd", "rightclick"}, {"x", 2}, {"y", 2}})["taken"], false);
}

TEST_F(SkinImportApp, ThePickerListsPngFilesOfTheUsersFoldersAndOpensTheOneTapped) {
    const std::string pictures = _work.Path() + "/Pics", downloads = _work.Path() + "/Down", desktop = _work.Path() + "/Desk";
    for (const auto& d : {pictures, downloads, desktop}) fs::create_directories(d);
    auto write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write(pictures + "/old.png", Png(64, 32));
    write(downloads + "/notes.txt", {'x'});
    // The extension is in capitals: the picker has to list it all the same.
    write(desktop + "/Big.PNG", Png(128, 128));
    fs::create_directories(desktop + "/folder.png");  // a folder, not a file
    // The variables have to be set before StartApp, because a process gets its environment when it
    // starts. Being declared before the app, they are also restored after it is gone.
    testing_support::ScopedEnv p("XDG_PICTURES_DIR", pictures.c_str()), d("XDG_DOWNLOAD_DIR", downloads.c_str()),
        k("XDG_DESKTOP_DIR", desktop.c_str());
    auto app = StartApp();
    OpenSavedSkinsAndTap(*app, "BtnImport");
    json picker = app->Send({{"cmd", "inspect"}, {"probe", "skinimport"}})["skinimport"];
    EXPECT_EQ(picker["shown"], true);
    // A set, because the order in which the picker lists the files is not part of the test. The
    // folders appear by their labels, such as Pictures, not by their names on disk, such as Pics.
    std::set<std::string> names;
    for (const auto& f : picker["files"]) names.insert(f["name"].get<std::string>() + " in " + f["folder"].get<std::string>());
    EXPECT_EQ(names, (std::set<std::string>{"old.png in Pictures", "Big.PNG in Desktop"}));
    // The buttons are numbered in the order of the probe's list, so the index of old.png is looked
    // up there. With two files it is either 0 or 1.
    int old = picker["files"][0]["name"] == "old.png" ? 0 : 1;
    Tap(*app, "App/Canvas/Panels/SkinMakerPanel/Content/ImportPicker/Sheet/Files/File" + std::to_string(old));
    app->Send({{"cmd", "frames"}, {"n", 3}});
    json editor = Editor(*app);
    EXPECT_EQ(editor["editing"], true);
    // old.png is 32 high and becomes 64 when it is upgraded, while Big.PNG is 128 high. A height
    // of 64 therefore shows that the tapped file was opened.
    EXPECT_EQ(editor["texture"]["height"], 64);
    EXPECT_EQ(app->Send({{"cmd", "inspect"}, {"probe", "skinimport"}})["skinimport"]["shown"], false);
}

TEST_F(SkinImportApp, AnEditGoesOnThroughResizesToLandscapeAndBack) {
    auto app = StartApp();
    OpenSavedSkinsAndTap(*app, "BtnAddNew");
    const std::string view = "App/Canvas/Panels/SkinMakerPanel/Content/DrawScreen/Stage/SkinModelPreview/ModelView";
    // A stroke in a colour of its own changes the picture: the hashes differ.
    const std::string hex = "App/Canvas/Panels/SkinMakerPanel/Content/DrawScreen/Tools/ColorPanel/HexField";
    int strokes = 0;
    // Returns whether the drag changed the picture. The hash is taken after the colour is set, so
    // a difference comes from the stroke alone.
    auto stroke = [&](int dy) {
        // The counter goes up before it is added, so the first colour is #000011 and the fifth
        // #000015. The number has to keep two digits for the text to stay a six-digit colour.
        Type(*app, hex, "#0000" + std::to_string(10 + ++strokes));
        app->Send({{"cmd", "endedit"}, {"path", hex}});
        const json before = Editor(*app)["texture"]["sha256"];
        app->Send({{"cmd", "drag"}, {"path", view}, {"dx", 0}, {"dy", dy}, {"frames", 6}});
        app->Send({{"cmd", "frames"}, {"n", 2}});
        return Editor(*app)["texture"]["sha256"] != before;
    };
    EXPECT_TRUE(stroke(-40));
    // Goes to landscape and back twice, with one edit open all the time. Each size has to accept a
    // stroke, a hit on the model, an undo and a redo.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1100, 700}, {540, 960}, {1920, 1080}, {540, 960}}) {
        app->Send({{"cmd", "resize"}, {"width", w}, {"height", h}});
        app->Send({{"cmd", "frames"}, {"n", 3}});
        EXPECT_TRUE(stroke(-30)) << w << "x" << h;
        // The model is hit at its view's centre and the undo button takes the stroke back.
        const json rect = app->Send({{"cmd", "get"}, {"path", view}})["rect"];
        const double cx = rect[0].get<double>() + rect[2].get<double>() / 2, cy = rect[1].get<double>() + rect[3].get<double>() / 2;
        json pick = app->Send({{"cmd", "pick"}, {"x", cx}, {"y", cy}});
        EXPECT_EQ(pick["hit"], true) << w << "x" << h << " " << pick.dump();
        const json painted = Editor(*app)["texture"]["sha256"];
        Tap(*app, "App/Canvas/Panels/SkinMakerPanel/Content/DrawScreen/Stage/SideButtons/BtnUndo");
        EXPECT_NE(Editor(*app)["texture"]["sha256"], painted) << w << "x" << h;
        // Ctrl+Y redoes as well. It brings the stroke back, so each round hands a painted picture
        // to the next size.
        app->Send({{"cmd", "key"}, {"key", "Y"}, {"mods", {"ctrl"}}});
        EXPECT_EQ(Editor(*app)["texture"]["sha256"], painted) << w << "x" << h;
    }
    // The edit that went through all the sizes can still be named and saved, and it gives exactly
    // one record.
    Type(*app, DRAW + "InputFieldName", "Wide");
    Tap(*app, DRAW + "BtnSave");
    app->Send({{"cmd", "frames"}, {"n", 15}});
    json skins = app->Send({{"cmd", "inspect"}, {"probe", "yourskins"}})["yourskins"];
    ASSERT_EQ(skins["records"].size(), 1u);
    EXPECT_EQ(skins["records"][0]["name"], "Wide");
}

}  // namespace
