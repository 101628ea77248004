// The per-frame painting step and the undo list of PanelSkinMakerController.
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmaker/editor/SkinEdits.h"
#include "app/skinmaker/editor/SkinStamp.h"
#include "app/skinmaker/editor/TexelLine.h"
#include "app/skinmodel/RollingModel.h"
#include "engine/render3d/ModelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace app::SkinMaker {

// Handles the queued presses first, then continues a held stroke with one sample at the pointer's
// present position. A stroke has to start on the model; a drag that began beside it does not paint
// when it moves over the skin.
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
    // A press handled in this call has already painted its sample, so the drag goes on from the
    // next frame.
    if (began || !surface->Held() || !wasTouchStartOnSkin) return;
    PaintAt(engine::ui::UiSystem::Of(GetScene()).Events().PointerPosition());
}

bool PanelSkinMakerController::PressHitsModel(engine::Vec2 screen) const {
    auto* view = modelView.Get();
    return view && view->Raycast(screen).has_value();
}

// Tests the same conditions under which PaintTexel would refuse, plus a hit on the model.
void PanelSkinMakerController::PressBegan(engine::Vec2 screen) {
    // The turn is forbidden as the press lands, before this frame's drags reach the
    // rotator; a press that will not paint leaves the model free to turn.
    if (texDraw && !PaintingBlocked() && !PaletteVisible() && PressHitsModel(screen))
        if (auto* r = rollingModel.Get()) r->SetCanRotateModel(false);
}

// Ends the stroke and gives the turning back to the model, whether or not anything was painted.
void PanelSkinMakerController::Released() {
    if (auto* r = rollingModel.Get()) r->SetCanRotateModel(true);
    wasTouchStartOnSkin = false;
    _strokeLast.reset();
    // Only PaintTexel sets this flag, so a press that missed the model adds no undo step.
    if (!needToSave) return;
    needToSave = false;
    // The step holds the state from before the stroke. It is moved into the list, and the member
    // is then reset to an empty step for the next stroke.
    listSaveSteps.AddSaveStep(std::move(saveStepTemp));
    saveStepTemp = {};
    RefreshUndoButtons();
    StrokeEnded();
}

void PanelSkinMakerController::PaintAt(engine::Vec2 screen) {
    auto* view = modelView.Get();
    if (!view || !texDraw) return;
    auto hit = view->Raycast(screen);
    if (!hit) return BreakStroke();  // off the model: the way back starts a new segment
    // A line between two faces would cross the texels of others.
    PaintTexel({hit->TextureCoord.x * texDraw->Width(), hit->TextureCoord.y * texDraw->Height()}, StrokeJoin::SameFace);
}

// Takes one sample of a stroke in texture pixels and hands it to the active tool, as a line if it
// joins the sample before it and as a single dab if not.
void PanelSkinMakerController::PaintTexel(engine::Vec2 pixelUV, StrokeJoin join) {
    if (!texDraw || PaintingBlocked() || PaletteVisible()) return;
    // The first sample takes the snapshot before any texel changes, and later ones find the flag
    // set. A whole stroke is therefore undone in one step.
    if (!needToSave) {
        saveStepTemp = Snapshot();
        _strokeLast.reset();
    }
    if (auto* r = rollingModel.Get()) r->SetCanRotateModel(false);
    needToSave = true;
    if (currentMakerBtnActive < 0 || currentMakerBtnActive >= static_cast<int>(_tools.size())) return;
    // The samples are as far apart as the pointer went between two frames; the line
    // between them keeps a fast drag unbroken.
    const StrokeSample sample{pixelUV, TexelMap().TagOf(static_cast<int>(pixelUV.x), static_cast<int>(pixelUV.y))};
    // Under SameFace both samples need the same nonzero face tag. Moving from one face to another
    // therefore starts with a dab on the new face.
    const bool joins = _strokeLast && (join == StrokeJoin::Always || (sample.face && _strokeLast->face == sample.face));
    // The earlier position has to be read before the next line replaces it with this sample.
    const engine::Vec2 from = joins ? _strokeLast->pixelUV : pixelUV;
    _strokeLast = sample;
    SkinTool& tool = *_tools[currentMakerBtnActive];
    if (joins) tool.PaintLine(*this, *texDraw, from, pixelUV);
    else tool.Paint(*this, *texDraw, pixelUV);
}

// Paints a single stamp, and with mirror on repeats its rectangle on the other side. The pixels
// are fetched after the stamp is drawn, so writing them back keeps it.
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

// Stamps the brush at each texel of the line, collecting everything in one pixel array. The
// texture is written and applied once for the whole line, not once per stamp.
void PanelSkinMakerController::DrawLineBrushAndEraser(engine::Texture& texture, engine::Vec2 from, engine::Vec2 to,
                                                     engine::Color color) {
    isSave = false;
    const int w = texture.Width(), h = texture.Height();
    const int side = StampSide(w, currentCountDrawPixels);
    const engine::Color32 c = ToColor32(color);
    const SkinTexelMap& map = TexelMap();
    std::vector<engine::Color32> pixels = texture.GetPixels32();
    bool painted = false;
    const Texel a{static_cast<int>(from.x), static_cast<int>(from.y)}, b{static_cast<int>(to.x), static_cast<int>(to.y)};
    for (const Texel& t : TexelLine(a, b)) {
        // The half moves the position to the texel's centre: texel 10 is stamped around 10.5.
        const PixelRect r = StampRect({t.x + 0.5f, t.y + 0.5f}, side, w, h);
        // An empty rectangle means that this stamp has nothing to paint. The loops below have no
        // bounds check of their own and rely on the rectangle lying inside the texture.
        if (r.w == 0) continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) pixels[static_cast<size_t>(y) * w + x] = c;
        if (mirror) PaintMirrored(pixels, map, {r.x, r.y, r.w, r.h}, c);
        painted = true;
    }
    if (!painted) return;
    // The part under the line's end counts as painted last, and CopyToOtherSide copies that one.
    lastStrokePart = PartAt(map, b.x, b.y);
    texture.SetPixels32(pixels);
    texture.Apply();
}

// Captures what an undo step restores: colour, pixels and the button id. Without a texture the
// pixel list is empty.
SaveStep PanelSkinMakerController::Snapshot() const {
    return {CurrentColor(), texDraw ? texDraw->GetPixels32() : std::vector<engine::Color32>{}, intIdButton};
}

void PanelSkinMakerController::LoadCurrentStep(const SaveStep& step) {
    // Pixels saved at another texture size are skipped, as they would not fit; the colour and
    // button id are restored all the same.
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
    // The present state is passed along with the request. A null answer means there is no step to
    // load, and the refreshes below then change nothing of the skin.
    if (const SaveStep* step = listSaveSteps.Undo(Snapshot())) LoadCurrentStep(*step);
    RefreshUndoButtons();
    RefreshColorChoices();
}

void PanelSkinMakerController::Redo() {
    if (const SaveStep* step = listSaveSteps.Redo()) LoadCurrentStep(*step);
    RefreshUndoButtons();
    // The pixels may have changed, so the skin's palette has to be counted again.
    RefreshColorChoices();
}

void PanelSkinMakerController::RefreshUndoButtons() {
    if (auto* b = undoButton.Get()) b->SetInteractable(listSaveSteps.UndoEnabled());
    if (auto* b = redoButton.Get()) b->SetInteractable(listSaveSteps.RedoEnabled());
}

}  // namespace app::SkinMaker
