// The saved skins screen driven as the editor would drive it, with a small fake editor:
// save, the name check, opening, rename, delete, install, leaving, and the list's cards.
#include "TestRuntime.h"
#include "app/look/PopupRewardedToInstall.h"
#include "app/look/Theme.h"
#include "app/yourskins/SavedSkinsBuilder.h"
#include "app/yourskins/SavedSkinsController.h"
#include "app/yourskins/YourSkin.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Color32.h"
#include "engine/gfx/TextureRegistry.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using app::SavedSkinsController;
using engine::Ref;
using engine::Texture;

// Makes a texture of a single colour. It lives until someone destroys it: the fixture does so for
// the one it paints on, and textures passed to the controller are the controller's to release.
Ref<Texture> Solid(int w, int h, engine::Color32 c) {
    Ref<Texture> t = Texture::Create(w, h, engine::TextureFormat::RGBA32);
    t->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * h, c));
    t->Apply();
    return t;
}

// The editor's side: what the controller asked of it, and a skin being painted.
struct FakeEditor {
    Ref<Texture> texDraw;
    int modelIndex = 0;
    std::string nameField;
    engine::Color tint{1, 1, 1, 1};
    bool open = false, undoCleared = false, unsaved = false;
    std::vector<engine::Color32> openedWith;  // pixels of the texture an edit started on
    bool openedNew = false;

    // Connects the controller's hooks to this fake. They hold pointers to the editor and some to
    // the controller, so neither may move afterwards.
    void Wire(SavedSkinsController& c) {
        auto& h = c.hooks;
        h.InitNewCurrent3DModel = [this](Ref<Texture> t, bool isNew) {
            open = true;
            // A null texture counts as a new skin too, which is how a test sees that a saved
            // picture was gone.
            openedNew = isNew || !t;
            // The pixels are copied, not the handle, because the source texture may be destroyed
            // once the edit has started.
            openedWith = t ? t->GetPixels32() : std::vector<engine::Color32>{};
        };
        h.CloseDrawScreen = [this] { open = false; };
        // Paint counts as unsaved only while the editor is open, so closing it is enough to lift
        // the question.
        h.HasUnsavedPaint = [this] { return open && unsaved; };
        h.EditedTexture = [this] { return texDraw; };
        h.ModelIndex = [this] { return modelIndex; };
        h.SetModelIndex = [this](int i) { modelIndex = i; };
        h.SetNameField = [this, &c](const std::string& s) {
            if (s == nameField) return;  // a field set to its own text raises nothing
            // Stored before RenameOrNot runs, so if that call sets the field to the same text
            // again, the check above ends it there.
            nameField = s;
            c.RenameOrNot(s);
        };
        h.TintNameField = [this](engine::Color col) { tint = col; };
        h.ClearUndo = [this] { undoCleared = true; };
        // A capture that is not a multiple of 4 on either side, larger than a card.
        h.CaptureIcon = [](std::function<void(Ref<Texture>)> done) { done(Solid(642, 1283, {10, 20, 30, 255})); };
    }
    // Stands for the user's typing. Unlike the hook it has no check for equal text, so the name is
    // judged even when it is empty and the field was empty before.
    void Type(SavedSkinsController& c, const std::string& s) {
        nameField = s;
        c.RenameOrNot(s);
    }
};

// Builds the real saved skins screen on a test runtime and joins it to the fake editor. The tests
// press its buttons and type names, then look at three places that have to agree: the store's
// records, the files in the folder and the cards. Cards are built one per frame, so a test runs
// enough frames before it looks at them.
class SavedSkinsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &engine::ui::CreateUiObject(rt.Root(), "Panel");
        controller = &app::BuildSavedSkinsContent(*screen, nullptr);
        editor.texDraw = Solid(64, 64, {200, 0, 0, 255});
        // The hooks are in place before the first frame, so the screen does not run without its
        // editor.
        editor.Wire(*controller);
        rt.Frames(2);
    }
    void TearDown() override { Texture::Destroy(editor.texDraw); }

    // Saves a skin the way a user would: start, paint, name, save. The model is set after
    // StartNewSkin, so whatever that call does to it cannot stick.
    void SaveNew(const std::string& name, int model = 0) {
        controller->StartNewSkin();
        editor.modelIndex = model;
        editor.Type(*controller, name);
        controller->SaveCurrentSkin();
        // One frame for each card of the rebuilt list and two to spare: with 3 skins, 5 frames.
        rt.Frames(static_cast<int>(controller->Store().List().size()) + 2);
    }
    // Gives the names in list order, which is the order of saving, so comparing the whole vector
    // checks order as well as content.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : controller->Store().List()) names.push_back(r.name);
        return names;
    }
    fs::path Folder() const { return rt.Dir / "yourskins"; }
    // 0 is the rename dialog, 1 the delete question and 2 the question about unsaved paint.
    // ShownDialog uses the same numbers, with -1 for none.
    app::PanelsQuestionsWith2Btn& Dialog(int i) { return *controller->questionPanels[i]; }
    engine::ui::InputField& RenameInput() {
        return *dynamic_cast<engine::ui::InputField*>(Dialog(0).inputFieldAnswer.Get());
    }

    testing_support::TestRuntime rt;
    engine::GameObject* screen = nullptr;
    SavedSkinsController* controller = nullptr;
    FakeEditor editor;
};

TEST_F(SavedSkinsScreen, SavingANewSkinWritesBothPngsAndShowsACompressedCardIcon) {
    SaveNew("Knight", 1);
    ASSERT_EQ(Names(), std::vector<std::string>{"Knight"});
    const auto& r = controller->Store().List()[0];
    EXPECT_EQ(fs::path(r.localPathSource), Folder() / "Knight.png");
    EXPECT_EQ(fs::path(r.urlPathIcon), Folder() / "iconKnight.png");
    EXPECT_EQ(r.idPrefab, 1);
    EXPECT_FALSE(editor.open);

    // The size here does not matter: decoding gives the texture the picture's own size, as the
    // width of 642 shows below.
    Ref<Texture> back = Texture::Create(1, 1, engine::TextureFormat::RGBA32);
    ASSERT_TRUE(Texture::DecodeImage(*back, engine::Files::ReadAllBytes(r.localPathSource)));
    // PNG loses nothing, so the saved skin has to match the painted one pixel for pixel.
    EXPECT_EQ(back->GetPixels32(), editor.texDraw->GetPixels32());
    ASSERT_TRUE(Texture::DecodeImage(*back, engine::Files::ReadAllBytes(r.urlPathIcon)));
    EXPECT_EQ(back->Width(), 642);  // stored as captured
    Texture::Destroy(back);

    ASSERT_EQ(controller->Items().size(), 1u);
    Ref<Texture> icon = controller->Items()[0]->Icon();
    ASSERT_TRUE(icon);
    // The card does not show the stored icon as it is: it gets a smaller, compressed copy. ETC2
    // works in blocks of 4 x 4 pixels, hence the checks on both sides.
    EXPECT_EQ(icon->Format(), engine::TextureFormat::ETC2_RGBA8);
    EXPECT_LE(icon->Width(), 320);
    EXPECT_LE(icon->Height(), 440);
    EXPECT_EQ(icon->Width() % 4, 0);
    EXPECT_EQ(icon->Height() % 4, 0);
}

TEST_F(SavedSkinsScreen, TheListIsBuiltOneCardPerFrameAndTheAddButtonHidesFromTheEleventhSkin) {
    // Ten skins still leave the add button visible; the eleventh, s10, hides it.
    for (int i = 0; i < 10; ++i) SaveNew("s" + std::to_string(i));
    EXPECT_TRUE(controller->addButton->Owner().ActiveSelf());
    SaveNew("s10");
    EXPECT_FALSE(controller->addButton->Owner().ActiveSelf());
    controller->InitListFromJson();
    // The old cards go at once and the new ones follow one per frame: 0 now, 1 after a frame, and
    // 12 more frames are enough for the other ten.
    EXPECT_EQ(controller->Items().size(), 0u);
    rt.Frames(1);
    EXPECT_EQ(controller->Items().size(), 1u);
    rt.Frames(12);
    EXPECT_EQ(controller->Items().size(), 11u);
    EXPECT_EQ(controller->Items()[10]->Data().name, "s10");
}

TEST_F(SavedSkinsScreen, RefusedNamesTintTheFieldShowTheMessageAndWriteNothing) {
    SaveNew("Knight");
    // With a new skin there is no edit target, so "Knight" in the names below is taken by another
    // skin and has to be refused.
    controller->StartNewSkin();
    // The name with a zero byte is given its length, or it would end at the zero and become "a".
    // The name of 250 letters makes 254 with ".png" but 258 as the icon's file, past the 255 that
    // common file systems allow.
    for (const std::string& name : std::vector<std::string>{"", "two words", "Knight", "a/b", "a\\b", ".", "..", std::string("a\0b", 3), "tab\t",
                             std::string("\xff\xfe"), std::string(250, 'x')}) {
        SCOPED_TRACE(name);
        editor.Type(*controller, name);
        EXPECT_FALSE(controller->canSaveCorrectName);
        EXPECT_TRUE(controller->MessageShown());
        EXPECT_EQ(editor.tint.r, app::theme::color::DANGER.r);
        // The same verdict also disables the rename dialog's button, so neither way in accepts the
        // name.
        EXPECT_FALSE(Dialog(0).assignBtnAnswer->Interactable());
        // Saving is tried in spite of the refusal: the check has to hold inside the save, not just
        // in the look of the screen.
        controller->SaveCurrentSkin();
        EXPECT_EQ(Names(), std::vector<std::string>{"Knight"});
    }
    editor.Type(*controller, "knight");  // names compare case-sensitively
    EXPECT_TRUE(controller->canSaveCorrectName);
    EXPECT_FALSE(controller->MessageShown());
    EXPECT_TRUE(Dialog(0).assignBtnAnswer->Interactable());

    editor.Type(*controller, "a b");
    // 100 frames at 60 a second are about 1.67 s, just past the message's time.
    rt.Frames(100);  // the message goes after 1.5 s
    EXPECT_FALSE(controller->MessageShown());
    // Knight.png and iconKnight.png are the two entries, so none of the refused names left a file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
}

TEST_F(SavedSkinsScreen, AnOpenedSkinSavedUnchangedMovesToTheEndAndANewNameRemovesTheOldFiles) {
    SaveNew("A", 1);
    SaveNew("B");
    controller->OpenForEdit("A");
    EXPECT_TRUE(editor.open);
    EXPECT_FALSE(editor.openedNew);
    EXPECT_EQ(editor.modelIndex, 1);
    EXPECT_EQ(editor.nameField, "A");
    // "A" exists already, but it is the skin being edited, so its own name is allowed.
    EXPECT_TRUE(controller->canSaveCorrectName);
    EXPECT_EQ(editor.openedWith, editor.texDraw->GetPixels32());
    controller->SaveCurrentSkin();
    rt.Frames(4);
    // Saving takes the record out and adds it at the end: A, B becomes B, A, with no second A.
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A"}));

    controller->OpenForEdit("A");
    editor.Type(*controller, "C");
    controller->SaveCurrentSkin();
    rt.Frames(4);
    // The edit still belongs to A, so the new name replaces that record instead of adding a third
    // one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(fs::exists(Folder() / "A.png"));
    EXPECT_FALSE(fs::exists(Folder() / "iconA.png"));
    EXPECT_TRUE(fs::exists(Folder() / "C.png"));
}

TEST_F(SavedSkinsScreen, ASkinWhosePngIsGoneOpensAsANewSkin) {
    SaveNew("A");
    // The record and the icon stay; just the skin's own picture is missing.
    fs::remove(Folder() / "A.png");
    controller->OpenForEdit("A");
    EXPECT_TRUE(editor.open);
    EXPECT_TRUE(editor.openedNew);
    // With no edit target a save makes a new record, and with no name typed yet saving is not
    // allowed.
    EXPECT_EQ(controller->EditTargetName(), "");
    EXPECT_FALSE(controller->canSaveCorrectName);
}

TEST_F(SavedSkinsScreen, RenameMovesTheFilesSoANewSkinUnderTheOldNameLosesNothing) {
    SaveNew("A");
    // Kept to prove at the end that the renamed skin still has its first picture.
    const auto before = engine::Files::ReadAllBytes(Folder() / "A.png");
    // Opens the options for this card; the rename, delete and install buttons then act on it.
    controller->Items()[0]->OnOptClicked();
    controller->optRenameBtn->Invoke();
    EXPECT_EQ(controller->ShownDialog(), 0);
    EXPECT_EQ(RenameInput().GetText(), "A");
    // A refused name says why under the rename field, not under the editor's.
    RenameInput().TypeText("A/B");
    EXPECT_EQ(controller->NameProblem(), "Names cannot contain slashes");
    ASSERT_TRUE(controller->renameNotValidMessage);
    EXPECT_TRUE(controller->renameNotValidMessage->ActiveSelf());
    EXPECT_EQ(controller->renameNotValidMessage->Parent(), &RenameInput().Owner());
    EXPECT_EQ(controller->renameNotValidMessage->GetComponent<engine::ui::Text>()->GetText(), "Names cannot contain slashes");
    RenameInput().TypeText("B");
    EXPECT_FALSE(controller->renameNotValidMessage->ActiveSelf());
    Dialog(0).assignBtnAnswer->Invoke();
    rt.Frames(3);
    EXPECT_EQ(controller->ShownDialog(), -1);
    ASSERT_EQ(Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(fs::path(controller->Store().List()[0].localPathSource), Folder() / "B.png");

    // The paint turns from red to blue, so the new "A" differs from the old one. With equal
    // pictures the comparisons below could not tell whether the renamed file had been overwritten.
    editor.texDraw->SetPixels32(std::vector<engine::Color32>(64 * 64, {0, 0, 255, 255}));
    SaveNew("A");
    // The first record is the renamed one. Had the rename changed the name alone and left the file
    // as A.png, saving a new "A" would have painted over it.
    EXPECT_EQ(engine::Files::ReadAllBytes(controller->Store().List()[0].localPathSource), before);
    EXPECT_NE(engine::Files::ReadAllBytes(Folder() / "A.png"), before);
    ASSERT_EQ(controller->Items().size(), 2u);
    EXPECT_EQ(controller->Items()[0]->Data().name, "B");
}

TEST_F(SavedSkinsScreen, DeleteRemovesRecordFilesAndCardAndSkipsFilesAlreadyGone) {
    SaveNew("A");
    SaveNew("B");
    // One of the two files is gone beforehand, and the delete has to carry on past it.
    fs::remove(Folder() / "iconA.png");
    controller->Items()[0]->OnOptClicked();
    controller->optDeleteBtn->Invoke();
    EXPECT_EQ(controller->ShownDialog(), 1);
    Dialog(1).assignBtnAnswer->Invoke();
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
    EXPECT_FALSE(fs::exists(Folder() / "A.png"));
    // No frame has run since the answer, so the card is removed directly and not by building the
    // list again.
    ASSERT_EQ(controller->Items().size(), 1u);
    EXPECT_EQ(controller->Items()[0]->Data().name, "B");
    controller->LoadListFromJson();  // the list file agrees
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
}

TEST_F(SavedSkinsScreen, InstallCountsPacksPerNameAndKeepsTheCounter) {
    SaveNew("Knight");
    SaveNew("knight");
    std::vector<std::string> packs;
    // Three installs of one skin give the numbers 0, 1 and 2. "knight" differs in case, counts as
    // a name of its own and starts again at 0.
    for (int i = 0; i < 3; ++i) {
        controller->Items()[0]->OnOptClicked();
        controller->optInstallBtn->Invoke();
        packs.push_back(fs::path(controller->LastPackPath()).filename().string());
    }
    controller->Items()[1]->OnOptClicked();
    controller->optInstallBtn->Invoke();
    packs.push_back(fs::path(controller->LastPackPath()).filename().string());
    EXPECT_EQ(packs, (std::vector<std::string>{"Knight_0Knight_0.mcpack", "Knight_1Knight_1.mcpack",
                                               "Knight_2Knight_2.mcpack", "knight_0knight_0.mcpack"}));
    EXPECT_TRUE(controller->optionPanel->ActiveSelf());  // the panel stays open
    EXPECT_FALSE(rt.Runtime->Settings().Dirty());        // the counter is on disk already
}

std::string LastToast() {
    const auto& records = engine::Platform::Current().ToastQueue().Records();
    return records.empty() ? "" : records.back().Text;
}

// Runs one table of answers to the question about unsaved paint. A row gives the answer, whether
// the skin has a valid name, and what must hold afterwards: the editor still open, the way out
// taken, the skin saved. Whatever the answer, the question has to be gone and painting unblocked.
TEST_F(SavedSkinsScreen, TheSaveQuestionAnswersSaveDiscardOrStayAndEveryAnswerGivesPaintingBack) {
    struct Case {
        const char* answer;
        bool named, editorOpen, proceeded, saved;
    };
    const std::vector<Case> cases = {
        {"save", true, false, true, true},
        {"save", false, true, false, false},  // a refused name: the message, and the edit goes on
        {"discard", true, false, true, false},
        {"stay", true, true, false, false},
        {"escape", true, true, false, false},
        {"menu", true, false, false, false},  // the skin maker opened again: question and edit gone
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The row number keeps the names apart, so a skin saved by an earlier row cannot make a
        // later name a duplicate.
        const std::string name = c.named ? "Draft" + std::to_string(i) : "";
        SCOPED_TRACE(std::string(c.answer) + " '" + name + "'");
        // Taken before the answer, so the skins of earlier rows count and the check is on this
        // row's change alone.
        std::vector<std::string> expected = Names();
        if (c.saved) expected.push_back(name);
        controller->StartNewSkin();
        editor.unsaved = true;
        editor.Type(*controller, name);
        bool proceeded = false;
        // False means that the question is open and the caller must wait. The function passed in
        // runs later, if the answer lets the user go.
        EXPECT_FALSE(controller->AskBeforeLeaving([&] { proceeded = true; }));
        EXPECT_EQ(controller->ShownDialog(), 2);
        EXPECT_TRUE(controller->isPaintingBlocked);
        const std::string answer = c.answer;
        if (answer == "save") Dialog(2).assignBtnAnswer->Invoke();
        if (answer == "discard") Dialog(2).cancelBtnAnswer->Invoke();
        if (answer == "stay") controller->saveDialogStayBtn->Invoke();
        // Escape goes through the event system, not straight to the controller, so the key's own
        // path is tested. It has to act like the stay button.
        if (answer == "escape") engine::ui::UiSystem::Of(rt.Scene()).Events().Key("Escape");
        if (answer == "menu") controller->ShowSavedList();
        // A save rebuilds the list, so the frames grow with the number of skins expected.
        rt.Frames(static_cast<int>(expected.size()) + 3);
        EXPECT_EQ(controller->ShownDialog(), -1);
        EXPECT_FALSE(controller->isPaintingBlocked);
        EXPECT_EQ(editor.open, c.editorOpen);
        EXPECT_EQ(proceeded, c.proceeded);
        EXPECT_EQ(Names(), expected);
        // The next edit starts unblocked and with nothing of this one's name.
        controller->StartNewSkin();
        EXPECT_FALSE(controller->isPaintingBlocked);
        EXPECT_FALSE(controller->canSaveCorrectName);
        controller->ShowSavedList();
        // Cleared so that the next row starts without unsaved paint.
        editor.unsaved = false;
    }
}

TEST_F(SavedSkinsScreen, NothingUnsavedLeavesWithoutAQuestionAndTheCancelButtonAsksWithoutAWayOut) {
    controller->StartNewSkin();
    // True lets the caller leave at once, with no question shown.
    EXPECT_TRUE(controller->AskBeforeLeaving([] {}));
    EXPECT_EQ(controller->ShownDialog(), -1);
    editor.Type(*controller, "Draft");
    // The unsaved flag was not set in this test, yet the question appears: the cancel button asks
    // regardless of it.
    controller->LeaveEditor(false);
    EXPECT_EQ(controller->ShownDialog(), 2);
    Dialog(2).assignBtnAnswer->Invoke();
    rt.Frames(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"Draft"});
    EXPECT_TRUE(editor.undoCleared);
    EXPECT_FALSE(editor.open);
    // No way out was passed along, so after saving the user is back at the list.
    EXPECT_TRUE(controller->savedList->ActiveSelf());
}

TEST_F(SavedSkinsScreen, AnEditStartedAfterASaveNeverReplacesThatSkinAndNoNameTellsInsteadOfThrowing) {
    SaveNew("A");
    // The Save button again with nothing typed: the message, no throw, nothing written.
    EXPECT_NO_THROW(controller->SaveCurrentSkin());
    EXPECT_TRUE(controller->MessageShown());
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // An imported skin saved under a new name is a new record: "A" keeps its files.
    controller->StartEditFromRandomizer(Solid(64, 64, {1, 2, 3, 255}));
    EXPECT_TRUE(editor.open);
    EXPECT_TRUE(editor.openedNew);
    // The empty target is what keeps "A" in place: the save below adds a record and does not
    // replace the last one saved.
    EXPECT_EQ(controller->EditTargetName(), "");
    editor.Type(*controller, "B");
    controller->SaveCurrentSkin();
    rt.Frames(4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(fs::exists(Folder() / "A.png"));
    // A save with the name typed but no edit started through the list is new, too.
    editor.Type(*controller, "C");
    controller->SaveCurrentSkin();
    rt.Frames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SavedSkinsScreen, TheEditorTakesOnlySkinSizesAndTheSourceTextureIsNeverLeaked) {
    SaveNew("A");
    // The number of live textures before the loop. Each size must bring it back here, whether the
    // picture is taken or refused.
    const size_t live = engine::TextureRegistry::LiveCount();
    struct Case {
        int w, h;
        bool opens;
    };
    // The sizes taken are square or twice as wide as high, 64 to 512 wide. 100 x 100 and 64 x 48
    // do not fit that pattern, 1024 is above it and 32 below.
    for (const Case c : {Case{64, 64, true}, Case{64, 32, true}, Case{128, 128, true}, Case{512, 256, true}, Case{100, 100, false},
                         Case{64, 48, false}, Case{1024, 1024, false}, Case{32, 32, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Set by hand, so an editor left open by the size before cannot pass for this one's
        // result.
        editor.open = false;
        // A name in the field shows whether a refused picture disturbs the edit under way.
        editor.Type(*controller, "Kept");
        controller->StartEditFromRandomizer(Solid(c.w, c.h, {9, 9, 9, 255}));
        EXPECT_EQ(editor.open, c.opens);
        EXPECT_EQ(engine::TextureRegistry::LiveCount(), live);  // the editor copies; the source goes
        if (!c.opens) {
            EXPECT_EQ(LastToast(), "This picture is not a skin and cannot be edited");
            EXPECT_EQ(controller->newNameYourSkin, "Kept");  // nothing of the edit under way is lost
        }
    }
    // A saved skin whose file declares 8192 x 8192 is refused from its header, undecoded.
    std::vector<uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0};
    // The file is now 29 bytes, the signature and the size block with no picture data, so the
    // answer has to come from the declared size.
    engine::Files::WriteAllBytes(Folder() / "A.png", header);
    editor.open = false;
    controller->OpenForEdit("A");
    // Unlike a missing file, which opens as a new skin, a file of the wrong size does not open the
    // editor.
    EXPECT_FALSE(editor.open);
    EXPECT_EQ(LastToast(), "This picture is not a skin and cannot be edited");
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

TEST_F(SavedSkinsScreen, AFailedSaveRenameOrDeleteIsToldAndKeepsTheOldState) {
    SaveNew("A");
    // A folder where the list file goes: every list write fails, as on a full disk.
    const fs::path list = controller->Store().ListFile();
    fs::remove(list);
    // A file cannot be written where a folder of the same name stands, so saving, renaming and
    // deleting all fail at the same step, the writing of the list.
    fs::create_directory(list);

    controller->StartNewSkin();
    editor.Type(*controller, "B");
    controller->SaveCurrentSkin();
    EXPECT_EQ(LastToast(), "The skin could not be saved. Free some space and try again");
    EXPECT_TRUE(editor.open);  // the paint is still there to save again
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    controller->ShowSavedList();
    // Lets the list build its cards again, since the next step clicks the first one.
    rt.Frames(3);

    controller->Items()[0]->OnOptClicked();
    controller->optRenameBtn->Invoke();
    RenameInput().TypeText("C");
    Dialog(0).assignBtnAnswer->Invoke();
    EXPECT_EQ(LastToast(), "The skin could not be renamed. Free some space and try again");
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // The rename failed, so the file has to be under its old name, where the unchanged record
    // expects it.
    EXPECT_TRUE(fs::exists(Folder() / "A.png"));

    controller->Items()[0]->OnOptClicked();
    controller->optDeleteBtn->Invoke();
    Dialog(1).assignBtnAnswer->Invoke();
    EXPECT_EQ(LastToast(), "The skin could not be deleted. Free some space and try again");
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // Record and card both stay, so what the screen shows still matches the store.
    EXPECT_EQ(controller->Items().size(), 1u);

    // Removes the empty folder, so the list can be written again.
    fs::remove(list);  // space again: saving works
    SaveNew("B");
    // The list file with "A" in it was removed above, but the record stayed in memory, so the next
    // save that works writes both.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
