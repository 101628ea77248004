// Mirror painting, region fill, copy to the other side and the colour choices
// (recent colours, the skin's palette, the hex field) of PanelSkinMakerController.
#include "app/look/Theme.h"
#include "app/skinmaker/editor/FlatSkinView.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmaker/editor/SkinEdits.h"
#include "app/skinmodel/ModelPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render3d/ModelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

#include <algorithm>

namespace app::SkinMaker {

using engine::Color32;

// The map is cached and rebuilt only when the texture's size or the model's arm type changes. A
// rebuild frees the old map, so a caller must not keep the reference across a change of texture or
// template. Without a texture the map is 0 x 0, and a template index out of range counts as not
// slim.
const SkinTexelMap& PanelSkinMakerController::TexelMap() {
    const int w = texDraw ? texDraw->Width() : 0, h = texDraw ? texDraw->Height() : 0;
    bool slim = false;
    if (auto* p = modelPreview.Get()) {
        const auto& t = p->Templates();
        int i = p->CurrentTemplate();
        slim = i >= 0 && i < static_cast<int>(t.size()) && t[static_cast<size_t>(i)].Slim;
    }
    if (!_texelMap || _texelMap->Width() != w || _texelMap->Height() != h || _texelMap->Slim() != slim)
        _texelMap = std::make_unique<SkinTexelMap>(w, h, slim);
    return *_texelMap;
}

// Fills in a copy of the pixels and writes it back only if something was filled. An empty result
// leaves the texture, the save flag and the last painted part as they were. No undo step is added
// here.
void PanelSkinMakerController::FillRegionAt(engine::Texture& texture, engine::Vec2 pixelUV, engine::Color color) {
    const SkinTexelMap& map = TexelMap();
    const int x = static_cast<int>(pixelUV.x), y = static_cast<int>(pixelUV.y);
    std::vector<Color32> pixels = texture.GetPixels32();
    if (FillRegion(pixels, map, x, y, ToColor32(color), mirror).empty()) return;
    lastStrokePart = PartAt(map, x, y);
    texture.SetPixels32(pixels);
    texture.Apply();
    isSave = false;
}

// Takes the colour under a screen point and returns whether there was one. A point that the 2D
// view does not cover falls through to a ray against the model. Both ways notify, so the slider
// and the hex text follow the picked colour.
bool PanelSkinMakerController::PickColorAt(engine::Vec2 screen) {
    if (!Editing() || !texDraw || PaintingBlocked() || PaletteVisible()) return false;
    // The 2D view lies over the model where both show.
    if (FlatSkinView* flat = flatView.Get(); flat && flat->Owner().ActiveInHierarchy())
        if (auto p = flat->PixelAt(screen)) {
            SetCurrentColor(texDraw->GetPixel(static_cast<int>(p->x), static_cast<int>(p->y)), true);
            return true;
        }
    auto* view = modelView.Get();
    if (!view) return false;
    auto hit = view->Raycast(screen);
    if (!hit) return false;
    // A coordinate of exactly 1 on a texture 64 wide gives column 64, which the clamp brings back
    // to 63.
    const int x = std::clamp(static_cast<int>(hit->TextureCoord.x * texDraw->Width()), 0, texDraw->Width() - 1);
    const int y = std::clamp(static_cast<int>(hit->TextureCoord.y * texDraw->Height()), 0, texDraw->Height() - 1);
    SetCurrentColor(texDraw->GetPixel(x, y), true);
    return true;
}

void PanelSkinMakerController::SetMirror(bool on) {
    mirror = on;
    if (auto* b = mirrorButton.Get(); b && selectLook) selectLook(*b, on);
}

// Copies the limb that was painted last onto its partner, as one undo step of its own. The work is
// done on a copy, so the texture still holds the old pixels when the snapshot is taken.
void PanelSkinMakerController::CopyToOtherSide() {
    if (!texDraw || PaintingBlocked()) return;
    std::vector<Color32> pixels = texDraw->GetPixels32();
    if (!CopyLimbToPartner(pixels, TexelMap(), lastStrokePart)) {
        engine::Log::Info("Paint an arm or a leg first: that limb is copied to the other side");
        return;
    }
    SaveStep before = Snapshot();
    // If both sides already match, no undo step is added that would appear to do nothing.
    if (pixels == before.pixels) return;
    listSaveSteps.AddSaveStep(std::move(before));
    texDraw->SetPixels32(pixels);
    texDraw->Apply();
    isSave = false;
    RefreshUndoButtons();
    RefreshColorChoices();
}

// Released calls this once per stroke that painted. Only the tools listed here put the current
// colour among the recent ones, but the palette is counted again whatever the tool was.
void PanelSkinMakerController::StrokeEnded() {
    if (currentMakerBtnActive == TOOL_BRUSH || currentMakerBtnActive == TOOL_FILL || currentMakerBtnActive == TOOL_BUCKET)
        recentColors.Use(ToColor32(CurrentColor()));
    RefreshColorChoices();
}

// Text that cannot be read turns the field's background to the danger colour and leaves the
// current colour alone. Readable text goes through SetCurrentColor, which also moves the
// brightness slider.
bool PanelSkinMakerController::ApplyHexText(const std::string& text) {
    auto parsed = ParseHexColor(text);
    hexValid = parsed.has_value();
    if (auto* g = hexFieldBackground.Get()) g->SetColor(hexValid ? theme::color::SURFACE_RAISED : theme::color::DANGER);
    if (!parsed) return false;
    SetCurrentColor(ToColor(*parsed), true);
    return true;
}

// Counts the whole texture again, so it runs after a finished change and not for each painted
// sample.
void PanelSkinMakerController::RefreshColorChoices() {
    skinPalette = texDraw ? SkinPalette(texDraw->GetPixels32()) : std::vector<Color32>{};
    auto show = [](std::vector<engine::Ref<engine::ui::Button>>& buttons, const std::vector<Color32>& colors) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            auto* b = buttons[i].Get();
            if (!b) continue;
            // Buttons beyond the number of colours are hidden: five colours on eight buttons leave
            // the last three inactive.
            b->Owner().SetActive(i < colors.size());
            if (i >= colors.size()) continue;
            if (auto* swatch = b->Owner().FindChild("Swatch"))
                if (auto* img = swatch->GetComponent<engine::ui::Image>()) img->SetColor(ToColor(colors[i]));
        }
    };
    show(recentButtons, recentColors.Colors());
    show(skinPaletteButtons, skinPalette);
}

// The listeners hold a Ref instead of a bare pointer and check it on every call, as the controller
// may be gone by then. Call this once the buttons are set; each call appends another hex field
// listener.
void PanelSkinMakerController::WireColorChoices() {
    engine::Ref<PanelSkinMakerController> self(this);
    if (auto* b = mirrorButton.Get())
        b->AddListener([self] {
            if (auto* c = self.Get()) c->SetMirror(!c->mirror);
        });
    if (auto* b = copySideButton.Get())
        b->AddListener([self] {
            if (auto* c = self.Get()) c->CopyToOtherSide();
        });
    auto wireRow = [self](std::vector<engine::Ref<engine::ui::Button>>& buttons, bool recent) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (auto* b = buttons[i].Get())
                b->AddListener([self, i, recent] {
                    auto* c = self.Get();
                    if (!c) return;
                    // The colour is looked up by index at the moment of the press, because both
                    // lists change after wiring.
                    const auto& colors = recent ? c->recentColors.Colors() : c->skinPalette;
                    if (i < colors.size()) c->SetCurrentColor(ToColor(colors[i]), true);
                });
    };
    wireRow(recentButtons, true);
    wireRow(skinPaletteButtons, false);
    if (auto* f = hexField.Get())
        f->OnEndEdit.push_back([self](const std::string& text) {
            if (auto* c = self.Get()) c->ApplyHexText(text);
        });
}

}  // namespace app::SkinMaker
