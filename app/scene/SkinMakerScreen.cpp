#include "app/scene/SkinMakerScreen.h"

#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/look/ThemedButtonLook.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "app/skinmaker/editor/LayerPeek.h"
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PalettePad.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/PreviewZoom.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace app::scene {
namespace {

namespace ui = engine::ui;
namespace th = app::theme;
using engine::GameObject;
using engine::Vec2;
using SkinMaker::PanelSkinMakerController;

constexpr float TOP_ROW = 130;
constexpr float BOTTOM_BLOCK = 470;
constexpr float SIDE_BUTTON = 110;
constexpr float PALETTE_SIDE = 640;
constexpr int PALETTE_TEXELS = 64;
constexpr int HUE_TEXELS = 360;

void SetSelectedLook(ui::Button& b, bool selected) {
    auto* look = b.Owner().GetComponent<th::ThemedButtonLook>();
    if (!look) return;
    look->normal = selected ? th::color::ACCENT : th::color::SURFACE_RAISED;
    look->pressed = selected ? th::color::ACCENT_PRESSED : th::color::SURFACE_PRESSED;
    look->labelNormal = selected ? th::color::ON_ACCENT : th::color::TEXT;
    look->Refresh();
}

ui::Slider& MakeSlider(GameObject& parent, const std::string& name, Vec2 size, ui::Graphic** background) {
    GameObject& o = ui::CreateUiObject(parent, name);
    o.GetComponent<ui::RectTransform>()->SetSizeDelta(size);
    GameObject& bg = ui::CreateStretched(o, "Background");
    bg.GetComponent<ui::RectTransform>()->Stretch({0, size.y * 0.3f}, {0, -size.y * 0.3f});
    auto& bgImage = bg.AddComponent<ui::Image>();
    bgImage.SetSprite(th::PillSprite());
    bgImage.SetColor(th::color::SURFACE_RAISED);
    if (background) *background = &bgImage;
    GameObject& handle = ui::CreateUiObject(o, "Handle");
    auto& hrt = *handle.GetComponent<ui::RectTransform>();
    hrt.SetAnchors({0, 0}, {0, 1});
    hrt.SetSizeDelta({size.y, 0});
    auto& knob = handle.AddComponent<ui::Image>();
    knob.SetSprite(th::CircleSprite());
    knob.SetColor(th::color::TEXT);
    auto& s = o.AddComponent<ui::Slider>();
    s.SetTargetGraphic(&knob);
    s.SetHandleRect(&hrt);
    return s;
}

engine::Ref<engine::Texture> HueStripTexture() {
    auto t = engine::Texture::Create(HUE_TEXELS, 1, engine::TextureFormat::RGBA32);
    std::vector<engine::Color32> px(HUE_TEXELS);
    for (int i = 0; i < HUE_TEXELS; ++i) px[i] = SkinMaker::ToColor32(SkinMaker::HsvToRgb({i / static_cast<float>(HUE_TEXELS), 1, 1}));
    t->SetPixels32(px);
    t->SetFilter(engine::FilterMode::Point);
    t->Apply();
    return t;
}

void BuildPalette(GameObject& screen, PanelSkinMakerController& c) {
    GameObject& popup = ui::CreateStretched(screen, "PalettePopup");
    popup.AddComponent<ui::Image>().SetColor(th::color::SCRIM);
    GameObject& sheet = th::MakeCard(popup, "Sheet");
    sheet.GetComponent<ui::RectTransform>()->SetSizeDelta({PALETTE_SIDE + 2 * th::space::L, PALETTE_SIDE + 520});

    GameObject& pad = ui::CreateUiObject(sheet, "Palette");
    PlaceAt(pad, {0.5f, 1}, {0.5f, 1}, {0, -th::space::L}).SetSizeDelta({PALETTE_SIDE, PALETTE_SIDE});
    auto& padImage = pad.AddComponent<ui::RawImage>();
    auto padTexture = engine::Texture::Create(PALETTE_TEXELS, PALETTE_TEXELS, engine::TextureFormat::RGBA32);
    padTexture->SetFilter(engine::FilterMode::Bilinear);
    padImage.SetTexture(padTexture);
    pad.AddComponent<SkinMaker::PalettePad>().controller = &c;
    GameObject& marker = ui::CreateUiObject(pad, "Marker");
    auto& mrt = PlaceAt(marker, {0, 0}, {0.5f, 0.5f}, {PALETTE_SIDE, PALETTE_SIDE});
    mrt.SetSizeDelta({48, 48});
    auto& ring = marker.AddComponent<ui::Image>();
    ring.SetSprite(th::RingSprite());
    ring.SetColor(th::color::TEXT);
    ring.SetRaycastTarget(false);

    // The hue strip with the hue slider over it.
    GameObject& strip = ui::CreateUiObject(sheet, "HueStrip");
    PlaceAt(strip, {0.5f, 1}, {0.5f, 1}, {0, -PALETTE_SIDE - th::space::L - th::space::M}).SetSizeDelta({PALETTE_SIDE, 56});
    auto hueTexture = HueStripTexture();
    strip.AddComponent<ui::RawImage>().SetTexture(hueTexture);
    GameObject& hueLayer = ui::CreateUiObject(sheet, "HueLayer");  // the palette's hue, shown beside the preview
    PlaceAt(hueLayer, {0, 0}, {0, 0}, {th::space::L, 180}).SetSizeDelta({96, 96});
    auto& hueImage = hueLayer.AddComponent<ui::Image>();
    hueImage.SetSprite(th::CircleSprite());
    hueImage.SetColor(hueTexture->GetPixel(0, 0));
    ui::Slider& hue = MakeSlider(strip, "HueSlider", {PALETTE_SIDE, 56}, nullptr);
    hue.Owner().GetComponent<ui::RectTransform>()->Stretch();
    hue.Owner().FindChild("Background")->GetComponent<ui::Image>()->SetColor(th::color::CLEAR);

    GameObject& preview = ui::CreateUiObject(sheet, "TempColor");
    PlaceAt(preview, {0, 0}, {0, 0}, {th::space::L + 96 + th::space::M, 180}).SetSizeDelta({96, 96});
    auto& tempImage = preview.AddComponent<ui::Image>();
    tempImage.SetSprite(th::CircleSprite());
    ui::Button& confirm = th::MakePrimaryButton(sheet, "BtnConfirmColor", "Use colour", {320, th::space::BUTTON_HEIGHT});
    PlaceAt(confirm.Owner(), {1, 0}, {1, 0}, {-th::space::L, 160});
    ui::Button& close = th::MakeSecondaryButton(sheet, "BtnClosePalette", "Close", {PALETTE_SIDE, 100});
    PlaceAt(close.Owner(), {0.5f, 0}, {0.5f, 0}, {0, th::space::L});
    GameObject* popupPtr = &popup;
    close.AddListener([popupPtr] { popupPtr->SetActive(false); });

    c.palettePopup = popup.Self();
    c.paletteImage = pad.GetComponent<ui::RectTransform>();
    c.paletteTexture = padTexture;
    c.paletteMarker = &mrt;
    c.paletteHueLayer = &hueImage;
    c.hueSlider = &hue;
    c.hueStrip = strip.GetComponent<ui::RectTransform>();
    c.hueStripTexture = hueTexture;
    c.tempColorImage = &tempImage;
    c.paletteConfirmButton = &confirm;
}

ui::Button& SideButton(GameObject& column, const std::string& name, const std::string& glyph, float y) {
    ui::Button& b = th::MakeIconButton(column, name, glyph, SIDE_BUTTON);
    PlaceAt(b.Owner(), {1, 1}, {1, 1}, {-th::space::M, y});
    return b;
}

void BuildBottomBlock(GameObject& screen, PanelSkinMakerController& c) {
    GameObject& block = ui::CreateUiObject(screen, "Tools");
    auto& brt = *block.GetComponent<ui::RectTransform>();
    brt.SetAnchors({0, 0}, {1, 0});
    brt.SetPivot({0.5f, 0});
    brt.SetSizeDelta({0, BOTTOM_BLOCK});
    block.AddComponent<ui::Image>().SetColor(th::color::SURFACE);

    const char* glyphs[] = {"\u25A7 Fill", "\u232B Eraser", "\u25C9 Picker", "\u270E Brush"};
    const char* names[] = {"BtnFill", "BtnEraser", "BtnPicker", "BtnBrush"};
    const float toolWidth = 240;
    for (int i = 0; i < SkinMaker::TOOL_COUNT; ++i) {
        ui::Button& b = th::MakeSecondaryButton(block, names[i], glyphs[i], {toolWidth, th::space::BUTTON_HEIGHT});
        PlaceAt(b.Owner(), {0, 1}, {0, 1}, {th::space::M + i * (toolWidth + th::space::M), -th::space::M});
        c.toolButtons.push_back(&b);
    }

    GameObject& sizes = ui::CreateUiObject(block, "SizePanel");
    PlaceAt(sizes, {0, 0}, {0, 0}, {th::space::M, th::space::M}).SetSizeDelta({5 * 130.0f, 130});
    const float squares[] = {14, 22, 32, 44, 58};
    for (int i = 0; i < 5; ++i) {
        ui::Button& b = th::MakeIconButton(sizes, "BtnSize" + std::to_string(i), "\u25A0", 110);
        PlaceAt(b.Owner(), {0, 0.5f}, {0, 0.5f}, {i * 128.0f, 0});
        b.Owner().FindChild("Glyph")->GetComponent<ui::Text>()->SetFontSize(squares[i]);
        c.sizeButtons.push_back(&b);
    }

    GameObject& colors = ui::CreateUiObject(block, "ColorPanel");
    PlaceAt(colors, {0, 0}, {0, 0}, {th::space::M, 170}).SetSizeDelta({1080 - 2 * th::space::M, 120});
    ui::Button& swatch = th::MakeIconButton(colors, "BtnOpenPalette", "", 110);
    PlaceAt(swatch.Owner(), {0, 0.5f}, {0, 0.5f}, {0, 0});
    GameObject& swatchFill = ui::CreateUiObject(swatch.Owner(), "Swatch");
    swatchFill.GetComponent<ui::RectTransform>()->SetSizeDelta({84, 84});
    auto& swatchImage = swatchFill.AddComponent<ui::Image>();
    swatchImage.SetSprite(th::CircleSprite());
    swatchImage.SetRaycastTarget(false);
    GameObject& hexObj = ui::CreateUiObject(colors, "HexText");
    PlaceAt(hexObj, {0, 0.5f}, {0, 0.5f}, {130, 0}).SetSizeDelta({200, 100});
    ui::Text& hex = th::MakeLabel(hexObj, "Label", "", th::type::BODY);
    hex.SetColor(th::color::TEXT_SECONDARY);
    ui::Graphic* valueBackground = nullptr;
    ui::Slider& value = MakeSlider(colors, "BrightnessSlider", {620, 80}, &valueBackground);
    PlaceAt(value.Owner(), {1, 0.5f}, {1, 0.5f}, {0, 0});
    value.SetValueWithoutNotify(1);

    c.colorPanel = colors.Self();
    c.sizePanel = sizes.Self();
    c.currentColorImage = &swatchImage;
    c.openPaletteButton = &swatch;
    c.hexText = &hex;
    c.valueSlider = &value;
    c.valueSliderBackground = valueBackground;
}

}  // namespace

PanelSkinMakerController& BuildSkinMakerScreen(GameObject& content, ui::CanvasScaler* scaler) {
    auto& c = content.AddComponent<PanelSkinMakerController>();
    c.canvasScaler = scaler;
    c.selectLook = SetSelectedLook;

    // The start view: the saved skins list takes this place.
    GameObject& home = ui::CreateStretched(content, "SkinsHome");
    ui::Button& newSkin = th::MakePrimaryButton(home, "BtnNewSkin", "New skin");
    PlaceAt(newSkin.Owner(), {0.5f, 1}, {0.5f, 1}, {0, -th::space::XL});
    engine::Ref<PanelSkinMakerController> ref(&c);
    newSkin.AddListener([ref] {
        if (auto* e = ref.Get()) e->InitNewCurrent3DModel({}, false);
    });

    GameObject& screen = ui::CreateStretched(content, "DrawScreen");
    screen.AddComponent<ui::Image>().SetColor(th::color::BACKGROUND);
    GameObject& stage = ui::CreateStretched(screen, "Stage");
    stage.GetComponent<ui::RectTransform>()->Stretch({0, BOTTOM_BLOCK}, {0, -TOP_ROW - th::space::S});
    SkinMaker::SkinModelPreviewOptions options;
    options.followPicker = false;  // the editor re-dresses the new shape in the skin being edited
    SkinMaker::SkinModelPreviewParts parts = SkinMaker::BuildSkinModelPreview(stage, options);
    auto& surface = parts.view->AddComponent<SkinMaker::PaintSurface>();
    parts.view->AddComponent<SkinMaker::PreviewZoom>().camera = parts.camera;

    // Name, save and leave along the top.
    GameObject& top = ui::CreateUiObject(screen, "TopRow");
    auto& trt = *top.GetComponent<ui::RectTransform>();
    trt.SetAnchors({0, 1}, {1, 1});
    trt.SetPivot({0.5f, 1});
    trt.SetSizeDelta({0, TOP_ROW});
    GameObject& nameObj = ui::CreateUiObject(top, "InputFieldName");
    PlaceAt(nameObj, {0, 0.5f}, {0, 0.5f}, {th::space::M, 0}).SetSizeDelta({560, 110});
    auto& nameBg = nameObj.AddComponent<ui::Image>();
    nameBg.SetSprite(th::RoundedSprite(th::radius::M));
    nameBg.SetColor(th::color::SURFACE_RAISED);
    auto& field = nameObj.AddComponent<ui::InputField>();
    field.SetTargetGraphic(&nameBg);
    ui::Text& nameText = th::MakeLabel(nameObj, "Text", "", th::type::BODY);
    nameText.SetAlignment(ui::TextAnchor::MiddleLeft);
    nameText.Owner().GetComponent<ui::RectTransform>()->Stretch({th::space::M, 0}, {-th::space::M, 0});
    field.SetTextComponent(&nameText);
    ui::Text& placeholder = th::MakeLabel(nameObj, "Placeholder", "Skin name", th::type::BODY);
    placeholder.SetAlignment(ui::TextAnchor::MiddleLeft);
    placeholder.SetColor(th::color::TEXT_DISABLED);
    placeholder.Owner().GetComponent<ui::RectTransform>()->Stretch({th::space::M, 0}, {-th::space::M, 0});
    field.SetPlaceholder(&placeholder);
    ui::Button& save = th::MakePrimaryButton(top, "BtnSave", "Save", {220, 110});
    PlaceAt(save.Owner(), {1, 0.5f}, {1, 0.5f}, {-th::space::M - 110 - th::space::S, 0});
    ui::Button& cancel = th::MakeIconButton(top, "BtnCancel", "\u2715", 110);
    PlaceAt(cancel.Owner(), {1, 0.5f}, {1, 0.5f}, {-th::space::M, 0});

    // Undo, redo, layer and peek down the stage's right edge.
    GameObject& side = ui::CreateStretched(stage, "SideButtons");
    side.GetComponent<ui::RectTransform>()->SetOffsetMin({0, SkinMaker::MODEL_PICKER_HEIGHT});
    ui::Button& undo = SideButton(side, "BtnUndo", "\u21B6", -th::space::M);
    ui::Button& redo = SideButton(side, "BtnRedo", "\u21B7", -th::space::M - (SIDE_BUTTON + th::space::S));
    ui::Button& layer = SideButton(side, "BtnLayer", "\u25E7", -th::space::M - 2 * (SIDE_BUTTON + th::space::S));
    ui::Button& peek = SideButton(side, "BtnPeekLayers", "\u25CE", -th::space::M - 3 * (SIDE_BUTTON + th::space::S));
    peek.Owner().AddComponent<SkinMaker::LayerPeek>().controller = &c;
    GameObject& layerCaption = ui::CreateUiObject(side, "LayerLabel");
    PlaceAt(layerCaption, {1, 1}, {1, 1}, {-th::space::M - SIDE_BUTTON - th::space::S, -th::space::M - 2 * (SIDE_BUTTON + th::space::S)})
        .SetSizeDelta({260, SIDE_BUTTON});
    ui::Text& layerText = th::MakeLabel(layerCaption, "Label", "Outer layer", th::type::CAPTION);
    layerText.SetAlignment(ui::TextAnchor::MiddleRight);
    layerText.SetColor(th::color::TEXT_SECONDARY);

    BuildBottomBlock(screen, c);
    BuildPalette(screen, c);

    c.modelPreview = parts.preview;
    c.rollingModel = parts.rollingModel;
    c.modelView = parts.modelView;
    c.modelPicker = parts.picker;
    c.iconCameraScreen = parts.iconCameraScreen;
    c.paintSurface = &surface;
    c.drawScreen = screen.Self();
    c.layerButton = &layer;
    c.layerLabel = &layerText;
    c.undoButton = &undo;
    c.redoButton = &redo;
    c.saveButton = &save;
    c.cancelButton = &cancel;
    c.nameField = &field;
    c.nameText = &nameText;
    return c;
}

}  // namespace app::scene
