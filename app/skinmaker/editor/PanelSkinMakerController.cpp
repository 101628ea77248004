/*
 * Runs the life of an edit: wiring the controls, copying a skin into texDraw, dressing the model
 * with it and closing the screen again. InitNewCurrent3DModel starts an edit, and texDraw is then
 * the one texture that the model's materials share. The layer state decides which material and
 * which collider each renderer gets, so ApplyLayers must run after any change of model, layer or
 * peek.
 */
#include "app/skinmaker/editor/PanelSkinMakerController.h"

#include "app/look/Theme.h"
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmodel/ModelPreview.h"
#include "app/skinmodel/RollingModel.h"
#include "app/skinmodel/SkinMaterials.h"
#include "app/skinmodel/TitleAutoSwipePickModels.h"
#include "engine/core/Log.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <stdexcept>

namespace app::SkinMaker {

using engine::GameObject;
using engine::Ref;
using engine::Texture;
using engine::render3d::MeshCollider;
using engine::render3d::MeshRenderer;

void PanelSkinMakerController::OnCreated() {
    _tools = MakeSkinTools();
    // Materials assigned before creation are kept; the defaults fill in what is absent.
    if (!hiddenMaterial) hiddenMaterial = MakeHiddenMaterial();
    if (!shownMaterial) shownMaterial = MakeShownMaterial();
}

// The drawing screen starts hidden, so Editing() stays false until an edit opens it.
void PanelSkinMakerController::OnStart() {
    WireControls();
    RepaintPalette();
    if (paletteHueLayer) SetCurrentColor(paletteHueLayer->GetColor(), true);
    if (palettePopup) palettePopup->SetActive(false);
    if (drawScreen) drawScreen->SetActive(false);
    RefreshUndoButtons();
}

// The controller owns these three textures, so nothing else should destroy them or count on them
// after this.
void PanelSkinMakerController::OnDestroyed() {
    for (Ref<Texture>* t : {&texDraw, &hueStripTexture, &paletteTexture}) {
        Texture::Destroy(*t);
        *t = nullptr;
    }
}

// Called from both OnStart and the start of an edit, whichever comes first. The _wired flag keeps
// a second call from adding every listener again, which would make one click act twice.
void PanelSkinMakerController::WireControls() {
    if (_wired) return;
    _wired = true;
    Ref<PanelSkinMakerController> self(this);
    // Wraps an action so that the controller is looked up at each click and the action is skipped
    // when it is gone.
    auto call = [self](auto fn) {
        return [self, fn] {
            if (PanelSkinMakerController* c = self.Get()) fn(*c);
        };
    };
    // A button's place in the list is its tool number, so the list must follow the order of the
    // TOOL_ constants.
    for (size_t i = 0; i < toolButtons.size() && i < TOOL_COUNT; ++i)
        if (auto* b = toolButtons[i].Get()) b->AddListener(call([i](auto& c) { c.SetActiveBtnMakerColor(static_cast<int>(i)); }));
    for (size_t i = 0; i < sizeButtons.size(); ++i)
        if (auto* b = sizeButtons[i].Get()) b->AddListener(call([i](auto& c) { c.SelectSize(static_cast<int>(i)); }));
    if (!sizeButtons.empty()) SelectSize(0);
    if (auto* b = layerButton.Get()) b->AddListener(call([](auto& c) { c.LayerButtonCLicked(); }));
    if (auto* b = undoButton.Get()) b->AddListener(call([](auto& c) { c.Undo(); }));
    if (auto* b = redoButton.Get()) b->AddListener(call([](auto& c) { c.Redo(); }));
    if (auto* b = openPaletteButton.Get()) b->AddListener(call([](auto& c) { c.OpenPalette(); }));
    if (auto* b = paletteConfirmButton.Get()) b->AddListener(call([](auto& c) { c.ConfirmColor(); }));
    if (auto* b = saveButton.Get()) b->AddListener(call([](auto& c) { c.SaveCurrentSkin(); }));
    if (auto* b = cancelButton.Get()) b->AddListener(call([](auto& c) { c.OnCancelClicked(); }));
    if (auto* s = hueSlider.Get())
        s->AddListener([self](float v) {
            if (auto* c = self.Get()) c->ChangeColor(v);
        });
    if (auto* s = valueSlider.Get())
        s->AddListener([self](float v) {
            if (auto* c = self.Get()) c->OnValueSliderValueChange(v);
        });
    WireColorChoices();
    if (auto* p = modelPicker.Get())
        p->OnIndexChanged.Subscribe([self](int index) {
            if (auto* c = self.Get()) c->OnTemplatePicked(index);
        }).Release();
    if (auto* s = paintSurface.Get())
        s->OnPressBegan = [self](engine::Vec2 p) {
            if (auto* c = self.Get()) c->PressBegan(p);
        };
}

// Closing the screen leaves texDraw in place, so the texture alone does not mean an edit is open;
// the screen must be active too.
bool PanelSkinMakerController::Editing() const { return drawScreen && drawScreen->ActiveSelf() && texDraw; }

void PanelSkinMakerController::StartEditFromRandomizer(Ref<Texture> texture) { InitNewCurrent3DModel(texture, true); }

// Resets the state of the previous edit, shows the template, copies the source skin and dresses
// the model with the copy. Painting therefore never alters the texture passed in. It throws when
// there is no preview, or when the template has no default skin, even if a texture was given.
void PanelSkinMakerController::InitNewCurrent3DModel(Ref<Texture> texture, bool isImportedTexture) {
    WireControls();
    ModelPreview* preview = modelPreview.Get();
    if (!preview) throw std::logic_error("the skin maker has no model preview");
    isOuterLayer = false;
    // A default or imported skin belongs to no saved record, so the name and record are cleared.
    // Otherwise they are left as the caller set them.
    if (!texture || isImportedTexture) {
        if (auto* f = nameField.Get()) f->SetTextWithoutNotify("");
        newNameYourSkin.clear();
        currentYourSkinRecord = {};
        canSaveCorrectName = false;
    }
    listSaveSteps.Clear();
    needToSave = false;
    RefreshUndoButtons();
    if (auto* t = nameText.Get()) t->SetColor(theme::color::TEXT);
    if (drawScreen) drawScreen->SetActive(true);
    SelectSize(0);
    SetActiveBtnMakerColor(TOOL_BRUSH);

    int index = modelPicker ? modelPicker->currentActivePointTitle : 0;
    // The model must be shown before the default skin is read, since that skin comes from the
    // inner renderer's material.
    GameObject& model = preview->ShowModel(index);
    current3dModel = model.Self();
    auto* first = preview->InnerRenderer();
    Texture* defaultSkin = first && first->SharedMaterial() ? first->SharedMaterial()->MainTexture().Get() : nullptr;
    if (!defaultSkin) throw std::runtime_error("the model template has no readable default skin");
    Texture& source = texture ? *texture : *defaultSkin;
    // Copy before letting the old skin go: the source may be the skin being replaced.
    Ref<Texture> copy = Texture::Create(source.Width(), source.Height(), engine::TextureFormat::RGBA32);
    copy->SetPixels32(source.GetPixels32());
    copy->SetFilter(engine::FilterMode::Point);
    copy->SetWrap(engine::WrapMode::Clamp);
    copy->Apply();
    Texture::Destroy(texDraw);
    texDraw = copy;
    DressModel(model);
    isSave = true;
    lastStrokePart = -1;
    hiddenParts = 0;
    ApplyHiddenParts();
    // This flips the false set above to true, so every edit opens on the outer layer, and it
    // applies the materials and colliders on the way.
    LayerButtonCLicked();
    RefreshColorChoices();
}

// Refreshes the two renderer pointers as well as the texture. They are plain pointers to parts of
// the shown model, so this must follow every ShowModel and come before ApplyLayers, which uses
// them.
void PanelSkinMakerController::DressModel(GameObject& model) {
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) r->GetMaterial().SetMainTexture(texDraw);
    innerLayerRenderer = modelPreview->InnerRenderer();
    outerLayerRenderer = modelPreview->OuterRenderer();
}

void PanelSkinMakerController::OnTemplatePicked(int index) {
    // Another body shape for the same skin: the edit and its undo steps go on.
    if (!Editing() || !modelPreview) return;
    GameObject& model = modelPreview->ShowModel(index, texDraw);
    current3dModel = model.Self();
    DressModel(model);
    ApplyLayers();
    ApplyHiddenParts();
}

// Leaves texDraw alive; the next edit or the controller's destruction frees it.
void PanelSkinMakerController::CloseDrawScreen() {
    if (drawScreen) drawScreen->SetActive(false);
    if (palettePopup) palettePopup->SetActive(false);
    listSaveSteps.Clear();
    needToSave = false;
    RefreshUndoButtons();
    newNameYourSkin.clear();
    if (auto* s = canvasScaler.Get()) s->SetMatchWidthOrHeight(SCALER_MATCH_AFTER_EDIT);
}

void PanelSkinMakerController::OnCancelClicked() {
    // When set, onCancel takes over the whole decision, including whether to close the screen.
    if (onCancel) return onCancel(isSave);
    if (isSave) {
        CloseDrawScreen();
        return;
    }
    // The question whether to save first comes with the saved skins; until then the
    // edit stays open rather than losing the changes.
    engine::Log::Info("The skin has unsaved changes: save it first, or undo them");
}

void PanelSkinMakerController::SaveCurrentSkin() {
    if (onSave) return onSave();
    engine::Log::Info("Saving skins is not available yet");
}

void PanelSkinMakerController::LayerButtonCLicked() {
    isOuterLayer = !isOuterLayer;
    ApplyLayers();
}

// Gives each layer its look and switches its collider. With the outer layer chosen, the outer
// renderer gets the shown material and an enabled collider, the inner one the hidden material and
// a disabled collider, so the layer being edited is the one a ray can hit.
void PanelSkinMakerController::ApplyLayers() {
    auto dress = [this](MeshRenderer* r, const std::shared_ptr<engine::render3d::Material>& look, bool collider) {
        if (!r) return;
        // Both renderers may use the same template material, so the texture is set on a clone and
        // the template stays unchanged.
        auto m = look->Clone();
        m->SetMainTexture(texDraw);
        r->SetSharedMaterial(m);
        if (auto* c = r->Owner().GetComponent<MeshCollider>()) c->SetEnabled(collider);
    };
    if (_peeking) {
        // While peeking both colliders are off, so a ray finds neither layer to paint.
        dress(outerLayerRenderer, shownMaterial, false);
        dress(innerLayerRenderer, shownMaterial, false);
    } else {
        dress(outerLayerRenderer, isOuterLayer ? shownMaterial : hiddenMaterial, isOuterLayer);
        dress(innerLayerRenderer, isOuterLayer ? hiddenMaterial : shownMaterial, !isOuterLayer);
    }
    if (auto* t = layerLabel.Get()) t->SetText(isOuterLayer ? "Outer layer" : "Inner layer");
}

// The chosen layer is not touched, so ending the peek brings back the same one.
void PanelSkinMakerController::ShowBothLayers(bool on) {
    _peeking = on;
    ApplyLayers();
}

// Unmarks every tool button before marking the chosen one, so at most one looks selected. A number
// outside the tools is stored but leaves the panels as they were.
void PanelSkinMakerController::SetActiveBtnMakerColor(int tool) {
    intIdButton = tool;
    for (auto& b : toolButtons)
        if (b && selectLook) selectLook(*b, false);
    if (tool >= 0 && tool < static_cast<int>(toolButtons.size()) && toolButtons[tool] && selectLook) selectLook(*toolButtons[tool], true);
    currentMakerBtnActive = tool;
    if (tool < 0 || tool >= TOOL_COUNT) return;
    // The brush shows both panels, the eraser just the sizes, and the other tools just the
    // colours.
    const bool colors = tool != TOOL_ERASER, sizes = tool == TOOL_ERASER || tool == TOOL_BRUSH;
    if (colorPanel) colorPanel->SetActive(colors);
    if (sizePanel) sizePanel->SetActive(sizes);
}

void PanelSkinMakerController::SelectSize(int size) {
    for (auto& b : sizeButtons)
        if (b && selectLook) selectLook(*b, false);
    if (size >= 0 && size < static_cast<int>(sizeButtons.size()) && sizeButtons[size] && selectLook) selectLook(*sizeButtons[size], true);
    currentCountDrawPixels = size;
}

// Gives null for an index outside the list, so callers must check the result.
const SkinTool* PanelSkinMakerController::Tool(int index) const {
    return index >= 0 && index < static_cast<int>(_tools.size()) ? _tools[index].get() : nullptr;
}

}  // namespace app::SkinMaker
