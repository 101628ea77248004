/*
 * Builds a hidden drawing screen and connects it with the saved-skins controller in both
 * directions. The controller's hooks open the screen on a private copy of a skin, hand that copy
 * out and capture its icon, while the name field and the two buttons call back into the
 * controller. The copy and the flag for unsaved paint sit in a component on the screen, which the
 * hooks share. Since the hooks are stored in the controller and not in the screen, they hold
 * references and check them when they run.
 */
#include "app/yourskins/SkinDrawStandIn.h"

#include "app/scene/Theme.h"
#include "app/yourskins/SavedSkinsLook.h"
#include "app/skinmaker/SkinModelPreview.h"
#include "app/yourskins/SavedSkinsController.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Color32.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

namespace app {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
namespace space = theme::space;

// What the stand-in keeps between hook calls; lives as long as the screen.
class SkinDrawState : public engine::Component {
public:
    // The copy being edited, owned here: it is replaced when the next edit starts and destroyed
    // with the screen. Null until the first edit.
    engine::Ref<engine::Texture> texDraw;
    // True while the copy holds no unsaved paint; the Back button passes it to LeaveEditor.
    bool isSave = true;
    std::string TypeName() const override { return "SkinDrawState"; }

protected:
    void OnDestroyed() override { engine::Texture::Destroy(texDraw); }
};

// Lays an object across the bottom of its parent: anchored to both sides and narrowed by one L
// margin on each. The pivot is at the lower edge, so `bottom` is the distance from the parent's
// bottom to the object's.
void Band(GameObject& o, float bottom, float height) {
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({-2 * space::L, height});
    rect.SetAnchoredPosition({0, bottom});
}

}  // namespace

void BuildSkinDrawStandIn(GameObject& parent, SavedSkinsController& controller, engine::SceneContext* context) {
    GameObject& screen = ui::CreateStretched(parent, "SkinDraw");
    screen.AddComponent<ui::Image>().SetColor(theme::color::BACKGROUND);
    auto& state = screen.AddComponent<SkinDrawState>();

    GameObject& previewArea = ui::CreateStretched(screen, "Preview");
    // The raised lower edge leaves room for the button row and, above it, the name field.
    previewArea.GetComponent<ui::RectTransform>()->Stretch({0, 2 * space::BUTTON_HEIGHT + 4 * space::M}, {0, 0});
    SkinMaker::SkinModelPreviewParts parts = SkinMaker::BuildSkinModelPreview(previewArea);

    ui::InputField& field = skinslook::MakeField(screen, "NameField", "Skin name", {800, 110});
    Band(field.Owner(), space::BUTTON_HEIGHT + 2 * space::M, 110);
    ui::Button& save = skinslook::MakeButton(screen, "BtnSave", "Save", true);
    ui::Button& cancel = skinslook::MakeButton(screen, "BtnCancel", "Back", false);
    // Centres the buttons on the quarter lines, Back on the left and Save on the right. Their tops
    // end at BUTTON_HEIGHT + M, one M below the name field.
    for (auto [button, x] : {std::pair{&save, 0.75f}, std::pair{&cancel, 0.25f}}) {
        auto& rect = *button->Owner().GetComponent<ui::RectTransform>();
        rect.SetAnchors({x, 0}, {x, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({440, space::BUTTON_HEIGHT});
        rect.SetAnchoredPosition({0, space::M});
    }
    screen.SetActive(false);

    // The callbacks below outlive this function, so they capture these references by value and not
    // the local C++ references.
    engine::Ref<SkinDrawState> st(&state);
    engine::Ref<GameObject> screenRef(&screen);
    engine::Ref<ui::InputField> fieldRef(&field);
    engine::Ref<SavedSkinsController> ctl(&controller);
    auto preview = parts.preview;
    auto picker = parts.picker;
    auto camera = parts.iconCameraScreen;

    field.OnValueChanged.push_back([ctl](const std::string& text) {
        if (ctl) ctl->RenameOrNot(text);
    });
    save.AddListener([ctl] {
        if (ctl) ctl->SaveCurrentSkin();
    });
    // Leaving is the controller's decision: it learns whether the edit is saved, and the screen is
    // hidden by the CloseDrawScreen hook, not here.
    cancel.AddListener([ctl, st] {
        if (ctl && st) ctl->LeaveEditor(st->isSave);
    });

    SkinEditorHooks& h = controller.hooks;
    h.InitNewCurrent3DModel = [st, screenRef, preview, picker](engine::Ref<engine::Texture> texture, bool) {
        // Testing `st` covers `screenRef` too, because the state is a component of that screen.
        if (!st || !preview) return;
        screenRef->SetActive(true);
        const int index = picker ? picker->currentActivePointTitle : 0;
        const auto& templates = preview->Templates();
        engine::Ref<engine::Texture> source = texture;
        // Without a texture the picked template's own skin is the source. The index is clamped for
        // this lookup, so with three templates an index of 5 takes the last one, at 2.
        if (!source && !templates.empty()) source = templates[std::clamp<size_t>(index, 0, templates.size() - 1)].DefaultSkin;
        // The previous edit's copy goes first. Clearing the reference as well makes EditedTexture
        // answer null when no source is found.
        engine::Texture::Destroy(st->texDraw);
        st->texDraw = {};
        if (source) {
            st->texDraw = engine::Texture::Create(source->Width(), source->Height(), engine::TextureFormat::RGBA32);
            // The pixels are copied, so painting changes neither the caller's texture nor a
            // template's default skin.
            st->texDraw->SetPixels32(source->GetPixels32());
            st->texDraw->SetFilter(engine::FilterMode::Point);
            st->texDraw->Apply();
        }
        preview->ShowModel(index, st->texDraw);
        st->isSave = true;
    };
    h.CloseDrawScreen = [screenRef] {
        if (screenRef) screenRef->SetActive(false);
    };
    // Hands out the live texture, not a copy; the state still owns it, so it must not be destroyed
    // by whoever asks.
    h.EditedTexture = [st] { return st ? st->texDraw : engine::Ref<engine::Texture>{}; };
    h.ModelIndex = [picker] { return picker ? picker->currentActivePointTitle : 0; };
    h.SetModelIndex = [picker](int i) {
        if (picker) picker->SetIndex(i, false);
    };
    h.SetNameField = [fieldRef](const std::string& text) {
        if (fieldRef) fieldRef->SetText(text);
    };
    h.TintNameField = [fieldRef](engine::Color c) {
        if (!fieldRef) return;
        if (GameObject* text = fieldRef->Owner().FindChild("Text"))
            if (auto* label = text->GetComponent<ui::Text>()) label->SetColor(c);
    };
    // This screen keeps no undo list, so there is nothing to empty.
    h.ClearUndo = [] {};
    h.MarkSaved = [st] {
        if (st) st->isSave = true;
    };
    h.CaptureIcon = [st, preview, camera](std::function<void(engine::Ref<engine::Texture>)> done) {
        // The callback runs even when a part is gone, with a null icon, so that whoever waits for
        // it is always answered.
        if (!st || !preview || !camera) return done({});
        preview->PrepareIcon(st->texDraw);
        camera->GetScreenshot(done);
    };

    if (context && context->automation) {
        // Sets pixels of the edited skin as strokes of the editor would.
        context->automation->RegisterCommand("paintskin", [st](const nlohmann::json& c) {
            // The throws come before the first pixel is set, so a refused command leaves the skin
            // and its saved flag as they were.
            if (!st || !st->texDraw) throw std::runtime_error("no skin is being edited");
            const auto rgba = c.at("rgba").get<std::vector<int>>();
            if (rgba.size() != 4) throw std::runtime_error("rgba takes four numbers");
            engine::Color32 color{static_cast<uint8_t>(rgba[0]), static_cast<uint8_t>(rgba[1]),
                                  static_cast<uint8_t>(rgba[2]), static_cast<uint8_t>(rgba[3])};
            const int x = c.at("x").get<int>(), y = c.at("y").get<int>();
            const int w = c.value("w", 1), hgt = c.value("h", 1);
            // Fills a w x h block with one colour; both sides default to 1. With w 2 and h 3 it
            // sets six pixels and answers "painted": 6.
            st->texDraw->SetPixels32(x, y, w, hgt, std::vector<engine::Color32>(static_cast<size_t>(w) * hgt, color));
            st->texDraw->Apply();
            // Counts as unsaved paint until MarkSaved or the next edit sets the flag again.
            st->isSave = false;
            return nlohmann::json{{"painted", w * hgt}};
        });
    }
}

}  // namespace app
