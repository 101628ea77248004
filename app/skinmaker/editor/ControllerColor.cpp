// Colour choice of PanelSkinMakerController: swatch, brightness, hue strip, palette.
#include "app/look/Theme.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app::SkinMaker {

engine::Color PanelSkinMakerController::CurrentColor() const { return _currentColor; }

// Without notify only the stored colour and the swatch change. With it, the brightness slider, its
// background and the hex text are brought in line too.
void PanelSkinMakerController::SetCurrentColor(engine::Color color, bool notify) {
    _currentColor = color;
    if (auto* s = currentColorImage.Get()) s->SetColor(color);
    if (!notify) return;
    Hsv hsv = RgbToHsv(color);
    // Set silently, so that OnValueSliderValueChange does not run and replace the exact colour
    // with one converted to HSV and back.
    if (auto* s = valueSlider.Get()) s->SetValueWithoutNotify(hsv.v);
    // The slider's background shows the same hue and saturation at full brightness.
    if (auto* g = valueSliderBackground.Get()) g->SetColor(HsvToRgb({hsv.h, hsv.s, 1}));
    ShowHex(color);
}

void PanelSkinMakerController::ShowHex(engine::Color color) {
    if (auto* t = hexText.Get()) t->SetText(HexOf(color));
    // A focused field is left alone, or the user's typing would be overwritten.
    if (auto* f = hexField.Get(); f && !f->IsFocused()) {
        engine::Color32 c = ToColor32(color);
        std::string hex = "#" + HexOf(color);
        // Alpha is appended only when the colour is not opaque: 128 adds "80", from 128 >> 4 = 8
        // and 128 & 15 = 0. ParseHexColor reads the eight digits back.
        if (c.a != 255) {
            static const char* digits = "0123456789ABCDEF";
            hex += digits[c.a >> 4];
            hex += digits[c.a & 15];
        }
        f->SetTextWithoutNotify(hex);
        hexValid = true;
        if (auto* g = hexFieldBackground.Get()) g->SetColor(theme::color::SURFACE_RAISED);
    }
}

// Replaces only the brightness of the current colour. The slider is not written back, since it is
// the source of the value.
void PanelSkinMakerController::OnValueSliderValueChange(float value) {
    Hsv hsv = RgbToHsv(_currentColor);
    _currentColor = HsvToRgb({hsv.h, hsv.s, value});
    if (auto* s = currentColorImage.Get()) s->SetColor(_currentColor);
    ShowHex(_currentColor);
}

// The argument is ignored: the hue is read from the strip's picture at the place where the handle
// stands. This changes the palette and the colour on trial, while the current colour waits for
// ConfirmColor.
void PanelSkinMakerController::ChangeColor(float /*hueValue*/) {
    auto* strip = hueStrip.Get();
    auto* slider = hueSlider.Get();
    engine::Texture* texture = hueStripTexture.Get();
    if (!strip || !slider || !texture || !strip->Owner().ActiveInHierarchy()) return;
    // Where the handle stands along the slider, as a point of the strip.
    engine::ui::UiRect track = slider->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    engine::Vec2 handle{track.x + slider->NormalizedValue() * track.w, track.Center().y};
    engine::ui::UiRect r = strip->ScreenRect();
    if (!r.Contains(handle) || r.Empty()) return;
    // Scales from screen to texture: a handle 50 into a strip 200 wide, on a texture 64 wide,
    // gives column 50 * 64 / 200 = 16.
    int col = std::clamp(static_cast<int>((handle.x - r.x) * texture->Width() / r.w), 0, texture->Width() - 1);
    int row = std::clamp(static_cast<int>((handle.y - r.y) * texture->Height() / r.h), 0, texture->Height() - 1);
    if (auto* hue = paletteHueLayer.Get()) hue->SetColor(texture->GetPixel(col, row));
    // The repaint reads the hue layer, so it has to follow the colour set above. The marker stays
    // in place and is sampled again under the new hue.
    RepaintPalette();
    if (auto* m = paletteMarker.Get()) UpdateColorInArea(m->AnchoredPosition());
}

void PanelSkinMakerController::GetColorPad(engine::Vec2 screen) {
    auto* pad = paletteImage.Get();
    if (!pad || !pad->Owner().ActiveInHierarchy()) return;
    engine::ui::UiRect r = pad->ScreenRect();
    if (r.Empty() || !r.Contains(screen)) return;
    engine::Vec2 size = pad->Rect().Size();
    // Converts screen pixels to the pad's own units, which differ when the canvas is scaled: 150
    // pixels into a pad of 300 units shown 600 wide is 75 units. ChangeColor later reads this
    // point back from the marker.
    engine::Vec2 local{(screen.x - r.x) * size.x / r.w, (screen.y - r.y) * size.y / r.h};
    if (auto* m = paletteMarker.Get()) m->SetAnchoredPosition(local);
    UpdateColorInArea(local);
}

void PanelSkinMakerController::UpdateColorInArea(engine::Vec2 localPoint) {
    auto* pad = paletteImage.Get();
    auto* hue = paletteHueLayer.Get();
    if (!pad || !hue) return;
    tempColor = PaletteColorAt(hue->GetColor(), localPoint, pad->Rect().Size());
    if (auto* t = tempColorImage.Get()) t->SetColor(tempColor);
}

// The colour on trial becomes the current one only here.
void PanelSkinMakerController::ConfirmColor() {
    SetCurrentColor(tempColor, true);
    if (palettePopup) palettePopup->SetActive(false);
}

void PanelSkinMakerController::RepaintPalette() {
    engine::Texture* t = paletteTexture.Get();
    auto* hue = paletteHueLayer.Get();
    if (!t || !hue) return;
    std::vector<engine::Color32> pixels(static_cast<size_t>(t->Width()) * t->Height());
    const engine::Vec2 size{static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    // Each texel is sampled at its centre, so the first column is taken at 0.5 and not on the
    // edge.
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x)
            pixels[static_cast<size_t>(y) * t->Width() + x] = ToColor32(PaletteColorAt(hue->GetColor(), {x + 0.5f, y + 0.5f}, size));
    t->SetPixels32(pixels);
    t->Apply();
}

void PanelSkinMakerController::OpenPalette() {
    if (palettePopup) palettePopup->SetActive(true);
}

// While this is true, PaintTexel and PickColorAt refuse to work. A popup under a hidden parent
// counts as closed.
bool PanelSkinMakerController::PaletteVisible() const { return palettePopup && palettePopup->ActiveInHierarchy(); }

}  // namespace app::SkinMaker
