/*
 * Connects the editor and the saved skins, which know each other only through callbacks.
 * JoinSkinMakerHalves fills the editor's callbacks with calls to the saved half and the saved
 * half's hooks with calls to the editor, so saving, leaving, naming and icon capture pass through
 * here in both directions. The lambdas that need a half hold it by Ref and fall back to doing
 * nothing or to a neutral answer once it is gone. PlaceRandomizerEntry is separate and only moves
 * buttons on the saved list.
 */
#include "app/scene/SkinMakerJoin.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/look/Theme.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmodel/IconCameraScreen.h"
#include "app/skinmodel/ModelPreview.h"
#include "app/skinmodel/TitleAutoSwipePickModels.h"
#include "app/yourskins/SavedSkinsController.h"
#include "app/yourskins/SavedSkinsLook.h"
#include "engine/host/AutomationDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::scene {

void JoinSkinMakerHalves(SkinMaker::PanelSkinMakerController& editorRef, SavedSkinsController& savedRef,
                         engine::AutomationDriver* automation) {
    engine::Ref<SkinMaker::PanelSkinMakerController> editor(&editorRef);
    engine::Ref<SavedSkinsController> saved(&savedRef);

    editorRef.onSave = [saved] {
        if (saved) saved->SaveCurrentSkin();
    };
    editorRef.onCancel = [saved](bool isSave) {
        if (saved) saved->LeaveEditor(isSave);
    };
    // With the saved half gone this answers false, so painting goes on.
    editorRef.paintingBlockedBySavedSkins = [saved] { return saved && saved->isPaintingBlocked; };
    // The field is looked up once, here, so the editor's nameField has to be set before the halves
    // are joined. The hooks further down look it up at each call instead.
    if (engine::ui::InputField* field = editorRef.nameField.Get()) {
        field->OnValueChanged.push_back([saved](const std::string& text) {
            if (saved) saved->RenameOrNot(text);
        });
        savedRef.nameNotValidMessage = &skinslook::MakeNameReason(field->Owner());
    }

    SkinEditorHooks& h = savedRef.hooks;
    // A saved skin keeps the name the saved half put in the field; a null texture starts
    // a new skin from the template's own.
    h.InitNewCurrent3DModel = [editor](engine::Ref<engine::Texture> texture, bool) {
        // The hook's bool is left unnamed and false is passed whatever the saved half sends.
        if (editor) editor->InitNewCurrent3DModel(texture, false);
    };
    h.CloseDrawScreen = [editor] {
        if (editor) editor->CloseDrawScreen();
    };
    // Hands out the texture being painted itself, not a copy of its pixels; an empty Ref means
    // there is no editor.
    h.EditedTexture = [editor] { return editor ? editor->texDraw : engine::Ref<engine::Texture>{}; };
    h.ModelIndex = [editor] {
        auto* picker = editor ? editor->modelPicker.Get() : nullptr;
        return picker ? picker->currentActivePointTitle : 0;
    };
    h.SetModelIndex = [editor](int i) {
        if (auto* picker = editor ? editor->modelPicker.Get() : nullptr) picker->SetIndex(i, false);
    };
    h.SetNameField = [editor](const std::string& text) {
        if (auto* field = editor ? editor->nameField.Get() : nullptr) field->SetText(text);
    };
    h.TintNameField = [editor](engine::Color c) {
        if (auto* text = editor ? editor->nameText.Get() : nullptr) text->SetColor(c);
    };
    h.ClearUndo = [] {};  // closing the draw screen empties the undo list
    h.MarkSaved = [editor] {
        if (editor) editor->isSave = true;
    };
    // Both tests are needed: isSave can be false with no edit open, and that must not count as
    // unsaved paint.
    h.HasUnsavedPaint = [editor] { return editor && editor->Editing() && !editor->isSave; };
    h.CaptureIcon = [editor](std::function<void(engine::Ref<engine::Texture>)> done) {
        auto* preview = editor ? editor->modelPreview.Get() : nullptr;
        auto* camera = editor ? editor->iconCameraScreen.Get() : nullptr;
        // The callback is called even when there is nothing to photograph, with an empty texture,
        // so that the saved half is not left waiting for its icon.
        if (!preview || !camera) return done({});
        // The preview is dressed first, so that the screenshot shows the skin as it is now.
        preview->PrepareIcon(editor->texDraw);
        camera->GetScreenshot(done);
    };

    if (!automation) return;
    // Sets pixels of the edited skin as strokes would, for tests and screenshots.
    automation->RegisterCommand("paintskin", [editor](const nlohmann::json& c) {
        engine::Texture* texture = editor ? editor->texDraw.Get() : nullptr;
        if (!texture) throw std::runtime_error("no skin is being edited");
        const auto rgba = c.at("rgba").get<std::vector<int>>();
        if (rgba.size() != 4) throw std::runtime_error("rgba takes four numbers");
        const int x = c.at("x").get<int>(), y = c.at("y").get<int>();
        // Width and height default to 1, so x, y and rgba alone paint a single pixel.
        const int w = c.value("w", 1), hgt = c.value("h", 1);
        // The far edges may touch the border: on a skin 64 wide, x 60 with w 4 fits, and w 5 is
        // refused.
        if (x < 0 || y < 0 || w < 1 || hgt < 1 || x + w > texture->Width() || y + hgt > texture->Height())
            throw std::runtime_error("the rectangle is not inside the skin");
        engine::Color32 color{static_cast<uint8_t>(rgba[0]), static_cast<uint8_t>(rgba[1]), static_cast<uint8_t>(rgba[2]),
                              static_cast<uint8_t>(rgba[3])};
        texture->SetPixels32(x, y, w, hgt, std::vector<engine::Color32>(static_cast<size_t>(w) * hgt, color));
        texture->Apply();
        // Marks the paint as unsaved, as HasUnsavedPaint reads it, so leaving the edit asks first.
        editor->isSave = false;
        return nlohmann::json{{"painted", w * hgt}};
    });
}

void PlaceRandomizerEntry(SavedSkinsController& saved, PanelsAndBtns& navigation) {
    engine::GameObject* list = saved.Owner().FindChild("List");
    engine::ui::Button* randomizer = navigation.randomizerScreen.btnStartRandomizer.Get();
    // Both are looked up before anything moves, so a missing one leaves the randomizer's button
    // where it was.
    if (!list || !randomizer) return;
    randomizer->Owner().SetParent(*list);
    // Anchors a button to one point of the list's bottom edge, given as a fraction of its width.
    // The two calls use 0.28 and 0.72, each 0.22 from the middle, so the pair stays centred at any
    // width.
    auto place = [](engine::GameObject& o, float x) {
        auto& r = *o.GetComponent<engine::ui::RectTransform>();
        r.SetAnchors({x, 0}, {x, 0});
        r.SetPivot({0.5f, 0});
        r.SetSizeDelta({440, theme::space::BUTTON_HEIGHT});
        r.SetAnchoredPosition({0, theme::space::M});
    };
    place(randomizer->Owner(), 0.72f);
    if (engine::GameObject* add = list->FindChild("BtnAddNew")) place(*add, 0.28f);
}

}  // namespace app::scene
