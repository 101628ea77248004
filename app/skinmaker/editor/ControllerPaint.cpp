// The per-frame painting step and the undo list of PanelSkinMakerController.
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmaker/editor/SkinEdits.h"
#include "app/skinmaker/editor/SkinStamp.h"
#include "app/skinmodel/RollingModel.h"
#include "engine/render3d/ModelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace app::SkinMaker {

void PanelSkinMakerController::OnFrame() {
    PaintSurface* surface = paintSurface.Get();
    if (!surface) return;
    bool began = false;
    // Presses and releases in the order they came, so a tap between two frames still
    // paints once and ends its stroke.
    for (const auto& p : surface->TakePresses()) {
        if (!p.Down) {
            Released();
            continue;
        }
        began = true;
        wasTouchStartOnSkin = PressHitsModel(p.Position);
        if (wasTouchStartOnSkin) PaintAt(p.Position);
    }
    if (began || !surface->Held() || !wasTouchStartOnSkin) return;
    PaintAt(engine::ui::UiSystem::Of(GetScene()).Events().PointerPosition());
}

bool PanelSkinMakerController::PressHitsModel(engine::Vec2 screen) const {
    auto* view = modelView.Get();
    return view && view->Raycast(screen).has_value();
}

void PanelSkinMakerController::PressBegan(engine::Vec2 screen) {
    // The turn is forbidden as the press lands, before this frame's drags reach the
    // rotator; a press that will not paint leaves the model free to turn.
    if (texDraw && !PaintingBlocked() && !PaletteVisible() && PressHitsModel(screen))
        if (auto* r = rollingModel.Get()) r->SetCanRotateModel(false);
}

void PanelSkinMakerController::Released() {
    if (auto* r = rollingModel.Get()) r->SetCanRotateModel(true);
    wasTouchStartOnSkin = false;
    if (!needToSave) return;
    needToSave = false;
    listSaveSteps.AddSaveStep(std::move(saveStepTemp));
    saveStepTemp = {};
    RefreshUndoButtons();
    StrokeEnded();
}

void PanelSkinMakerController::PaintAt(engine::Vec2 screen) {
    auto* view = modelView.Get();
    if (!view || !texDraw) return;
    auto hit = view->Raycast(screen);
    if (!hit) return;
    PaintTexel({hit->TextureCoord.x * texDraw->Width(), hit->TextureCoord.y * texDraw->Height()});
}

void PanelSkinMakerController::PaintTexel(engine::Vec2 pixelUV) {
    if (!texDraw || PaintingBlocked() || PaletteVisible()) return;
    if (!needToSave) saveStepTemp = Snapshot();
    if (auto* r = rollingModel.Get()) r->SetCanRotateModel(false);
    needToSave = true;
    if (currentMakerBtnActive < 0 || currentMakerBtnActive >= static_cast<int>(_tools.size())) return;
    _tools[currentMakerBtnActive]->Paint(*this, *texDraw, pixelUV);
}

void PanelSkinMakerController::DrawPixelsBrushAndEraser(engine::Texture& texture, engine::Vec2 pixelUV, engine::Color color) {
    isSave = false;
    PixelRect r = DrawStamp(texture, pixelUV, currentCountDrawPixels, color);
    if (r.w == 0) return;
    const SkinTexelMap& map = TexelMap();
    lastStrokePart = PartAt(map, static_cast<int>(pixelUV.x), static_cast<int>(pixelUV.y));
    if (!mirror) return;
    std::vector<engine::Color32> pixels = texture.GetPixels32();
    PaintMirrored(pixels, map, {r.x, r.y, r.w, r.h}, ToColor32(color));
    texture.SetPixels32(pixels);
    texture.Apply();
}

SaveStep PanelSkinMakerController::Snapshot() const {
    return {CurrentColor(), texDraw ? texDraw->GetPixels32() : std::vector<engine::Color32>{}, intIdButton};
}

void PanelSkinMakerController::LoadCurrentStep(const SaveStep& step) {
    if (texDraw && step.pixels.size() == static_cast<size_t>(texDraw->Width()) * texDraw->Height()) {
        texDraw->SetPixels32(step.pixels);
        texDraw->Apply();
    }
    // The swatch alone: the sliders and the hex text keep what they show.
    _currentColor = step.Color;
    if (auto* s = currentColorImage.Get()) s->SetColor(step.Color);
    intIdButton = step.IntIdButton;
}

void PanelSkinMakerController::Undo() {
    if (const SaveStep* step = listSaveSteps.Undo(Snapshot())) LoadCurrentStep(*step);
    RefreshUndoButtons();
    RefreshColorChoices();
}

void PanelSkinMakerController::Redo() {
    if (const SaveStep* step = listSaveSteps.Redo()) LoadCurrentStep(*step);
    RefreshUndoButtons();
    RefreshColorChoices();
}

void PanelSkinMakerController::RefreshUndoButtons() {
    if (auto* b = undoButton.Get()) b->SetInteractable(listSaveSteps.UndoEnabled());
    if (auto* b = redoButton.Get()) b->SetInteractable(listSaveSteps.RedoEnabled());
}

}  // namespace app::SkinMaker
