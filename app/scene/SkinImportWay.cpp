/*
 * Takes a picture file from a window drop, the import picker or the automation command and opens
 * it in the skin editor. All three go through ImportSkinForEdit, which reads the file, lets the
 * saved half ask about unsaved paint, and then calls OpenAsNewUnsavedSkin. That shows the skin
 * maker panel and leaves the rest to a routine that starts the edit two frames later. The
 * callbacks hold Refs to the editor, the saved half and the navigation, and test them when they
 * run.
 */
#include "app/scene/SkinImportWay.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/packs/AndroidBridge.h"
#include "app/scene/SkinImportPicker.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinImport.h"
#include "app/yourskins/SavedSkinsController.h"
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/FileDrop.h"

namespace app::scene {

namespace {
constexpr int SKIN_MAKER_PANEL = 4;
}

namespace {

// The Refs and the pixels are taken by value because the routine outlives the call that starts it;
// plain references could be gone after the first wait.
engine::Routine EditAfterTwoFrames(engine::Ref<SkinMaker::PanelSkinMakerController> editor, engine::Ref<SavedSkinsController> saved,
                                   std::vector<engine::Color32> pixels, int width, int height) {
    // The saved half loads as its screen first shows; the randomizer's Edit waits as long.
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    // Tested after the waits, since either half may have been destroyed in those two frames.
    if (!editor || !saved) co_return;
    auto texture = engine::Texture::Create(width, height, engine::TextureFormat::RGBA32);
    texture->SetPixels32(pixels);
    // The saved half owns the texture from here on (it destroys it after copying).
    saved->StartEditFromRandomizer(texture);
    // Nothing of it is saved yet: leaving asks first.
    editor->isSave = false;
}

}  // namespace

void OpenAsNewUnsavedSkin(std::vector<engine::Color32> pixels, int width, int height, SkinMaker::PanelSkinMakerController& editor,
                          SavedSkinsController& saved, PanelsAndBtns& navigation) {
    // The panel has to show before the routine counts its frames, because showing it is what makes
    // the saved half load.
    navigation.SetActivePanelById(SKIN_MAKER_PANEL);
    navigation.StartRoutine(EditAfterTwoFrames(&editor, &saved, std::move(pixels), width, height));
}

bool ImportSkinForEdit(const std::string& path, SkinMaker::PanelSkinMakerController& editorRef, SavedSkinsController& savedRef,
                       PanelsAndBtns& navigationRef) {
    // A refused file ends here with a log line and a toast, before the open edit or the panel is
    // touched.
    SkinMaker::ImportedSkin skin = SkinMaker::ImportSkinFile(path);
    if (!skin.Ok) {
        engine::Log::Error("The picture {} was not opened: {}", path, skin.Error);
        AndroidBridge::InsBridge().ShowToastShort(skin.Error);
        return false;
    }
    engine::Ref<SkinMaker::PanelSkinMakerController> editor(&editorRef);
    engine::Ref<SavedSkinsController> saved(&savedRef);
    engine::Ref<PanelsAndBtns> navigation(&navigationRef);
    // The closure owns the imported skin, so the pixels are still there if it runs after
    // ImportSkinForEdit has returned. It hands on a copy of them, as its own are const.
    auto open = [editor, saved, navigation, skin = std::move(skin)] {
        if (!editor || !saved || !navigation) return;
        OpenAsNewUnsavedSkin(skin.Pixels, skin.Width, skin.Height, *editor, *saved, *navigation);
        if (skin.Upgraded) AndroidBridge::InsBridge().ShowToastShort("An old 64 x 32 skin: the left arm and leg were made from the right ones");
    };
    // True means nothing has to be asked and the skin opens now. Otherwise the saved half has been
    // given the closure to go on with, and the function still returns true: the result says the
    // file was accepted, not that the editor already shows it.
    if (saved->AskBeforeLeaving(open)) open();
    return true;
}

void WireSkinImport(SkinMaker::PanelSkinMakerController& editorRef, SavedSkinsController& savedRef, PanelsAndBtns& navigationRef,
                    engine::AutomationDriver* automation) {
    engine::Ref<SkinMaker::PanelSkinMakerController> editor(&editorRef);
    engine::Ref<SavedSkinsController> saved(&savedRef);
    engine::Ref<PanelsAndBtns> navigation(&navigationRef);
    engine::FileDrop::Set([editor, saved, navigation](const std::string& path) {
        if (editor && saved && navigation) ImportSkinForEdit(path, *editor, *saved, *navigation);
    });
    // Stays null when the saved skins have no "List" child or no parent; the probe then reports
    // shown as false and an empty file list.
    SkinImportPicker* picker = nullptr;
    if (engine::GameObject* list = savedRef.Owner().FindChild("List"); list && savedRef.Owner().Parent()) {
        picker = &BuildSkinImportPicker(*savedRef.Owner().Parent(), *list);
        picker->onPick = [editor, saved, navigation](const std::string& path) {
            if (editor && saved && navigation) ImportSkinForEdit(path, *editor, *saved, *navigation);
        };
    }
    if (!automation) return;
    automation->RegisterProbe("skinimport", [ref = engine::Ref<SkinImportPicker>(picker)](const nlohmann::json&) {
        nlohmann::json files = nlohmann::json::array();
        if (ref)
            for (const auto& f : ref->Files()) files.push_back({{"name", f.Name}, {"folder", f.Folder}, {"path", f.Path.string()}});
        return nlohmann::json{{"skinimport", {{"shown", ref && ref->Shown()}, {"files", files}}}};
    });
    automation->RegisterCommand("drop", [editor, saved, navigation](const nlohmann::json& c) {
        // Unlike a window drop, which is quietly ignored once a half is gone, the command throws
        // so that the script learns of it. A missing "path" throws from at() as well.
        if (!editor || !saved || !navigation) throw std::runtime_error("the skin maker is gone");
        const std::string path = c.at("path").get<std::string>();
        const bool opened = ImportSkinForEdit(path, *editor, *saved, *navigation);
        return nlohmann::json{{"opened", opened}};
    });
}

}  // namespace app::scene
