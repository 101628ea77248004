/*
 * Builds the whole skin maker in code: the start view with its "New skin" button, and the draw
 * screen with the 3D stage, the tools, the flat 2D view and the palette popup.
 * BuildSkinMakerScreen adds the controller first, because the helper functions store the widgets
 * they make in its fields; the stage and top row are wired at the end. Simple view switches are
 * handled by listeners here, while the buttons without one are only handed to the controller.
 * DrawScreenLayout receives the stage, the tools and the flat view along with the sizes they were
 * built with.
 */
#include "app/scene/SkinMakerScreen.h"

#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/look/ThemedButtonLook.h"
#include "app/skinmaker/editor/DrawScreenLayout.h"
#include "app/skinmaker/editor/EditorKeys.h"
#include "app/skinmaker/editor/FlatSkinView.h"
#include "app/skinmaker/editor/LayerPeek.h"
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PalettePad.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/PreviewZoom.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/core/GameObject.h"
#include "engine/host/SecondaryClick.h"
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
constexpr float ROW = 120;
constexpr float SWATCH = 64;
constexpr float PALETTE_SWATCH = 56;
// Distances from the top of the tools block. The colour panel starts at 24 + 120 + 16 = 160, below
// the tool row, and is 110 + 32 + 64 + 56 = 262 high: the swatch row, two gaps, the recent colours
// and the skin's palette. The size row follows at 438, and the block ends at 582. A new row has to
// be added to this chain, or the ones below it overlap.
constexpr float COLOR_PANEL_TOP = 24 + ROW + 16;
constexpr float COLOR_PANEL_HEIGHT = 110 + 2 * 16 + SWATCH + PALETTE_SWATCH;
constexpr float SIZE_ROW_TOP = COLOR_PANEL_TOP + COLOR_PANEL_HEIGHT + 16;
constexpr float BOTTOM_BLOCK = SIZE_ROW_TOP + ROW + 24;
constexpr float SIDE_BUTTON = 110;
constexpr float PALETTE_SIDE = 640;
constexpr int PALETTE_TEXELS = 64;
constexpr int HUE_TEXELS = 360;

// Marks a button as on or off by changing the colours its ThemedButtonLook works with; Refresh
// comes last so that it sees all three. A button without that component is left as it is. The
// controller gets this function as selectLook, so both sides mark buttons alike.
void SetSelectedLook(ui::Button& b, bool selected) {
    auto* look = b.Owner().GetComponent<th::ThemedButtonLook>();
    if (!look) return;
    look->normal = selected ? th::color::ACCENT : th::color::SURFACE_RAISED;
    look->pressed = selected ? th::color::ACCENT_PRESSED : th::color::SURFACE_PRESSED;
    look->labelNormal = selected ? th::color::ON_ACCENT : th::color::TEXT;
    look->Refresh();
}

// The background graphic is handed back through the last parameter for callers that recolour it
// later; null means the caller has no use for it.
ui::Slider& MakeSlider(GameObject& parent, const std::string& name, Vec2 size, ui::Graphic** background) {
    GameObject& o = ui::CreateUiObject(parent, name);
    o.GetComponent<ui::RectTransform>()->SetSizeDelta(size);
    GameObject& bg = ui::CreateStretched(o, "Background");
    // Takes 30 percent of the height off the top and the bottom, so a slider 80 high gets a track
    // 32 high with the knob standing out over it.
    bg.GetComponent<ui::RectTransform>()->Stretch({0, size.y * 0.3f}, {0, -size.y * 0.3f});
    auto& bgImage = bg.AddComponent<ui::Image>();
    bgImage.SetSprite(th::PillSprite());
    bgImage.SetColor(th::color::SURFACE_RAISED);
    if (background) *background = &bgImage;
    GameObject& handle = ui::CreateUiObject(o, "Handle");
    auto& hrt = *handle.GetComponent<ui::RectTransform>();
    // The anchors give the handle the slider's full height and the size adds a width equal to it,
    // so the knob is as wide as it is high.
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
    // One texel for each degree. The last is 359/360 and not 1, so the red of hue 0 is not
    // repeated at the right end.
    for (int i = 0; i < HUE_TEXELS; ++i) px[i] = SkinMaker::ToColor32(SkinMaker::HsvToRgb({i / static_cast<float>(HUE_TEXELS), 1, 1}));
    t->SetPixels32(px);
    t->SetFilter(engine::FilterMode::Point);
    t->Apply();
    return t;
}

// Builds the colour popup: a square pad, the hue strip below it, and at the bottom the two round
// samples with the confirm and close buttons. Only Close is wired here; the rest reaches the
// controller through the fields set at the end.
void BuildPalette(GameObject& screen, PanelSkinMakerController& c) {
    GameObject& popup = ui::CreateStretched(screen, "PalettePopup");
    popup.AddComponent<ui::Image>().SetColor(th::color::SCRIM);
    GameObject& sheet = th::MakeCard(popup, "Sheet");
    // The 520 below the square pad holds the hue strip, the samples and the two buttons.
    sheet.GetComponent<ui::RectTransform>()->SetSizeDelta({PALETTE_SIDE + 2 * th::space::L, PALETTE_SIDE + 520});

    GameObject& pad = ui::CreateUiObject(sheet, "Palette");
    PlaceAt(pad, {0.5f, 1}, {0.5f, 1}, {0, -th::space::L}).SetSizeDelta({PALETTE_SIDE, PALETTE_SIDE});
    auto& padImage = pad.AddComponent<ui::RawImage>();
    // No pixels are set here. The pad's image and the controller share this one texture, so what
    // is painted into it through c.paletteTexture shows on the pad.
    auto padTexture = engine::Texture::Create(PALETTE_TEXELS, PALETTE_TEXELS, engine::TextureFormat::RGBA32);
    padTexture->SetFilter(engine::FilterMode::Bilinear);
    padImage.SetTexture(padTexture);
    pad.AddComponent<SkinMaker::PalettePad>().controller = &c;
    GameObject& marker = ui::CreateUiObject(pad, "Marker");
    // Anchored to the pad's lower left corner with its pivot in the middle, so its position is a
    // point on the pad. It starts at 640, 640, the upper right corner.
    auto& mrt = PlaceAt(marker, {0, 0}, {0.5f, 0.5f}, {PALETTE_SIDE, PALETTE_SIDE});
    mrt.SetSizeDelta({48, 48});
    auto& ring = marker.AddComponent<ui::Image>();
    ring.SetSprite(th::RingSprite());
    ring.SetColor(th::color::TEXT);
    // Lets presses on the ring go through to the pad beneath; otherwise the spot under the marker
    // could not be pressed.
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
    // Starts with the strip's first texel, hue 0, until the controller sets another.
    hueImage.SetColor(hueTexture->GetPixel(0, 0));
    ui::Slider& hue = MakeSlider(strip, "HueSlider", {PALETTE_SIDE, 56}, nullptr);
    hue.Owner().GetComponent<ui::RectTransform>()->Stretch();
    // The slider's own track is made clear so that the strip behind it shows. The child is found
    // by the name MakeSlider gives it, with no test for null, so the two names must stay the same.
    hue.Owner().FindChild("Background")->GetComponent<ui::Image>()->SetColor(th::color::CLEAR);

    GameObject& preview = ui::CreateUiObject(sheet, "TempColor");
    PlaceAt(preview, {0, 0}, {0, 0}, {th::space::L + 96 + th::space::M, 180}).SetSizeDelta({96, 96});
    auto& tempImage = preview.AddComponent<ui::Image>();
    tempImage.SetSprite(th::CircleSprite());
    ui::Button& confirm = th::MakePrimaryButton(sheet, "BtnConfirmColor", "Use colour", {320, th::space::BUTTON_HEIGHT});
    PlaceAt(confirm.Owner(), {1, 0}, {1, 0}, {-th::space::L, 160});
    ui::Button& close = th::MakeSecondaryButton(sheet, "BtnClosePalette", "Close", {PALETTE_SIDE, 100});
    PlaceAt(close.Owner(), {0.5f, 0}, {0.5f, 0}, {0, th::space::L});
    // A plain pointer will do, since the close button is itself inside the popup it hides.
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

// Hangs a button from the column's upper right corner; y is negative and grows downwards by one
// button and one gap per place.
ui::Button& SideButton(GameObject& column, const std::string& name, const std::string& glyph, float y) {
    ui::Button& b = th::MakeIconButton(column, name, glyph, SIDE_BUTTON);
    PlaceAt(b.Owner(), {1, 1}, {1, 1}, {-th::space::M, y});
    return b;
}

// A button that shows a colour in its "Swatch" child.
ui::Button& SwatchButton(GameObject& parent, const std::string& name, float side) {
    ui::Button& b = th::MakeIconButton(parent, name, "", side);
    GameObject& fill = ui::CreateUiObject(b.Owner(), "Swatch");
    // The colour fills 76 percent of the side, about 49 of 64, which leaves a rim of the button
    // visible around it.
    fill.GetComponent<ui::RectTransform>()->SetSizeDelta({side * 0.76f, side * 0.76f});
    auto& image = fill.AddComponent<ui::Image>();
    image.SetSprite(th::CircleSprite());
    // The fill covers most of the button, so it must not take the presses meant for it.
    image.SetRaycastTarget(false);
    return b;
}

// The tools, top to bottom: the five tools; the colour (swatch, hex field, brightness,
// recent colours, the skin's palette); sizes beside mirror and copy to the other side.
// Everything hangs from the block's top-left corner, so the block works as a band at
// the bottom of a portrait window and as a column beside the model in a landscape one.
void BuildBottomBlock(GameObject& screen, PanelSkinMakerController& c) {
    GameObject& block = ui::CreateUiObject(screen, "Tools");
    auto& brt = *block.GetComponent<ui::RectTransform>();
    brt.SetAnchors({0, 0}, {1, 0});
    brt.SetPivot({0.5f, 0});
    brt.SetSizeDelta({0, BOTTOM_BLOCK});
    block.AddComponent<ui::Image>().SetColor(th::color::SURFACE);
    const Vec2 topLeft{0, 1};
    // Measured from the layout's fixed tools width and not from the block, whose width follows the
    // window. The children hang from the left edge, so they keep their places whichever shape the
    // window has.
    const float inner = SkinMaker::DrawScreenLayout::TOOLS_WIDTH - 2 * th::space::M;

    // In tool index order; the fill of the whole layer keeps its place as "Fill all".
    const char* labels[] = {"Fill all", "Eraser", "Picker", "Brush", "Region"};
    // The position in these arrays is the tool's index in c.toolButtons, so the order carries
    // meaning. Both hold five entries, and TOOL_COUNT must not exceed that.
    const char* names[] = {"BtnFill", "BtnEraser", "BtnPicker", "BtnBrush", "BtnBucket"};
    // The width left after the gaps, shared equally: five tools have four gaps between them.
    const float toolWidth = (inner - float(SkinMaker::TOOL_COUNT - 1) * th::space::S) / float(SkinMaker::TOOL_COUNT);
    for (int i = 0; i < SkinMaker::TOOL_COUNT; ++i) {
        ui::Button& b = th::MakeSecondaryButton(block, names[i], labels[i], {toolWidth, ROW});
        PlaceAt(b.Owner(), topLeft, topLeft, {th::space::M + i * (toolWidth + th::space::S), -th::space::M});
        c.toolButtons.push_back(&b);
    }

    GameObject& colors = ui::CreateUiObject(block, "ColorPanel");
    PlaceAt(colors, topLeft, topLeft, {th::space::M, -COLOR_PANEL_TOP}).SetSizeDelta({inner, COLOR_PANEL_HEIGHT});
    ui::Button& swatch = th::MakeIconButton(colors, "BtnOpenPalette", "", 110);
    PlaceAt(swatch.Owner(), topLeft, topLeft, {0, 0});
    GameObject& swatchFill = ui::CreateUiObject(swatch.Owner(), "Swatch");
    swatchFill.GetComponent<ui::RectTransform>()->SetSizeDelta({84, 84});
    auto& swatchImage = swatchFill.AddComponent<ui::Image>();
    swatchImage.SetSprite(th::CircleSprite());
    swatchImage.SetRaycastTarget(false);

    GameObject& hexObj = ui::CreateUiObject(colors, "HexField");
    PlaceAt(hexObj, topLeft, topLeft, {130, -5}).SetSizeDelta({250, 100});
    auto& hexBg = hexObj.AddComponent<ui::Image>();
    hexBg.SetSprite(th::RoundedSprite(th::radius::M));
    hexBg.SetColor(th::color::SURFACE_RAISED);
    auto& hexField = hexObj.AddComponent<ui::InputField>();
    hexField.SetTargetGraphic(&hexBg);
    // Nine characters leave room for two more than the seven of the #RRGGBB hint.
    hexField.SetCharacterLimit(9);
    ui::Text& hex = th::MakeLabel(hexObj, "Text", "", th::type::BODY);
    hex.SetAlignment(ui::TextAnchor::MiddleLeft);
    // The text and the hint get the same insets, so typing does not shift the line.
    hex.Owner().GetComponent<ui::RectTransform>()->Stretch({th::space::M, 0}, {-th::space::S, 0});
    hexField.SetTextComponent(&hex);
    ui::Text& hexHint = th::MakeLabel(hexObj, "Placeholder", "#RRGGBB", th::type::BODY);
    hexHint.SetAlignment(ui::TextAnchor::MiddleLeft);
    hexHint.SetColor(th::color::TEXT_DISABLED);
    hexHint.Owner().GetComponent<ui::RectTransform>()->Stretch({th::space::M, 0}, {-th::space::S, 0});
    hexField.SetPlaceholder(&hexHint);

    ui::Graphic* valueBackground = nullptr;
    // The swatch and the hex field end at 130 + 250 = 380 from the left, so taking 400 off the
    // width leaves a gap of 20 before the slider, which hangs from the right.
    ui::Slider& value = MakeSlider(colors, "BrightnessSlider", {inner - 400, 80}, &valueBackground);
    PlaceAt(value.Owner(), {1, 1}, {1, 1}, {0, -15});
    // Full brightness to start with, set without telling any listener, because the user has not
    // changed anything.
    value.SetValueWithoutNotify(1);

    GameObject& recent = ui::CreateUiObject(colors, "RecentColors");
    PlaceAt(recent, topLeft, topLeft, {0, -110 - th::space::S}).SetSizeDelta({inner, SWATCH});
    // The count comes from RecentColors itself, so there is a button for every colour it can hold,
    // and a button's place in c.recentButtons is the colour's place in the list.
    for (size_t i = 0; i < SkinMaker::RecentColors::MAX_COUNT; ++i) {
        ui::Button& b = SwatchButton(recent, "BtnRecent" + std::to_string(i), SWATCH);
        PlaceAt(b.Owner(), topLeft, topLeft, {i * (SWATCH + th::space::S), 0});
        c.recentButtons.push_back(&b);
    }
    GameObject& palette = ui::CreateUiObject(colors, "SkinPalette");
    PlaceAt(palette, topLeft, topLeft, {0, -110 - 2 * th::space::S - SWATCH}).SetSizeDelta({inner, PALETTE_SWATCH});
    for (int i = 0; i < 16; ++i) {
        ui::Button& b = SwatchButton(palette, "BtnPalette" + std::to_string(i), PALETTE_SWATCH);
        // The pitch is a sixteenth of the inner width and not the swatch's side plus a gap, which
        // spreads the sixteen over the whole row.
        PlaceAt(b.Owner(), topLeft, topLeft, {i * (inner / 16), 0});
        c.skinPaletteButtons.push_back(&b);
    }

    GameObject& sizes = ui::CreateUiObject(block, "SizePanel");
    PlaceAt(sizes, topLeft, topLeft, {th::space::M, -SIZE_ROW_TOP}).SetSizeDelta({5 * 128.0f, ROW});
    // Font sizes for the same square glyph, so the buttons show the five sizes growing. They are
    // only the look; the size chosen is known by the button's index in c.sizeButtons.
    const float squares[] = {14, 22, 32, 44, 58};
    for (int i = 0; i < 5; ++i) {
        ui::Button& b = th::MakeIconButton(sizes, "BtnSize" + std::to_string(i), "\u25A0", 110);
        PlaceAt(b.Owner(), {0, 0.5f}, {0, 0.5f}, {i * 128.0f, 0});
        // Relies on MakeIconButton naming its label "Glyph"; the result is used without a test for
        // null.
        b.Owner().FindChild("Glyph")->GetComponent<ui::Text>()->SetFontSize(squares[i]);
        c.sizeButtons.push_back(&b);
    }
    GameObject& mirrorPanel = ui::CreateUiObject(block, "MirrorPanel");
    // The five size buttons take 5 x 128 = 640 of the inner width. Mirror and Copy side share what
    // remains, with one gap before them and one between them.
    const float mirrorWidth = inner - 5 * 128.0f - th::space::S;
    PlaceAt(mirrorPanel, {1, 1}, {1, 1}, {-th::space::M, -SIZE_ROW_TOP}).SetSizeDelta({mirrorWidth, ROW});
    const float half = (mirrorWidth - th::space::S) / 2;
    ui::Button& mirror = th::MakeSecondaryButton(mirrorPanel, "BtnMirror", "Mirror", {half, ROW});
    PlaceAt(mirror.Owner(), topLeft, topLeft, {0, 0});
    ui::Button& copySide = th::MakeSecondaryButton(mirrorPanel, "BtnCopySide", "Copy side", {half, ROW});
    PlaceAt(copySide.Owner(), {1, 1}, {1, 1}, {0, 0});

    c.colorPanel = colors.Self();
    c.sizePanel = sizes.Self();
    c.currentColorImage = &swatchImage;
    c.openPaletteButton = &swatch;
    c.hexField = &hexField;
    c.hexFieldBackground = &hexBg;
    c.valueSlider = &value;
    c.valueSliderBackground = valueBackground;
    c.mirrorButton = &mirror;
    c.copySideButton = &copySide;
}

// Which body parts the model shows: a toggle and an "Only" button per part, and "Show all".
void BuildPartsPanel(GameObject& stage, PanelSkinMakerController& c, ui::Button& opener) {
    // The card holds seven rows of this height, six parts and "Show all", with a gap around each.
    constexpr float ROW_H = 96, WIDTH = 520;
    GameObject& panel = th::MakeCard(stage, "PartsPanel");
    // Moved left by the width of the side buttons and their margins, so the open panel does not
    // cover them.
    PlaceAt(panel, {1, 1}, {1, 1}, {-(SIDE_BUTTON + 2 * th::space::M), -th::space::M})
        .SetSizeDelta({WIDTH, 7 * (ROW_H + th::space::S) + th::space::S});
    const char* labels[] = {"Head", "Body", "Right arm", "Left arm", "Right leg", "Left leg"};
    const char* names[] = {"Head", "Body", "RightArm", "LeftArm", "RightLeg", "LeftLeg"};
    engine::Ref<PanelSkinMakerController> ref(&c);
    for (int i = 0; i < 6; ++i) {
        const float y = -th::space::S - i * (ROW_H + th::space::S);
        ui::Button& toggle = th::MakeSecondaryButton(panel, std::string("BtnPart") + names[i], labels[i], {WIDTH - 200 - 3 * th::space::S, ROW_H});
        PlaceAt(toggle.Owner(), {0, 1}, {0, 1}, {th::space::S, y});
        toggle.AddListener([ref, i] {
            // Turns the part's bit round. For the left leg, i is 5 and the mask 32: if that bit is
            // set the part is hidden, the expression gives false, and the part shows again.
            if (ref) ref->SetPartHidden(i, !(ref->hiddenParts & (1u << i)));
        });
        ui::Button& solo = th::MakeSecondaryButton(panel, std::string("BtnSolo") + names[i], "Only", {200, ROW_H});
        PlaceAt(solo.Owner(), {1, 1}, {1, 1}, {-th::space::S, y});
        solo.AddListener([ref, i] {
            if (ref) ref->SoloPart(i);
        });
        // Only the toggles are handed over; the "Only" buttons have no state to show.
        c.partButtons.push_back(&toggle);
    }
    ui::Button& all = th::MakeSecondaryButton(panel, "BtnShowAllParts", "Show all", {WIDTH - 2 * th::space::S, ROW_H});
    PlaceAt(all.Owner(), {0.5f, 1}, {0.5f, 1}, {0, -th::space::S - 6 * (ROW_H + th::space::S)});
    all.AddListener([ref] {
        if (ref) ref->ShowAllParts();
    });
    GameObject* panelPtr = &panel;
    // The look is read back after the switch, so the button is highlighted exactly while the panel
    // is open.
    opener.AddListener([panelPtr, b = &opener] {
        panelPtr->SetActive(!panelPtr->ActiveSelf());
        SetSelectedLook(*b, panelPtr->ActiveSelf());
    });
    // Begins closed, which matches the opener's plain look.
    panel.SetActive(false);
}

// The 2D view: the skin flat with its grid, and its own small controls in a corner.
ui::RectTransform& BuildFlatView(GameObject& screen, PanelSkinMakerController& c) {
    GameObject& root = ui::CreateUiObject(screen, "View2D");
    auto& bg = root.AddComponent<ui::Image>();
    bg.SetColor(th::color::SURFACE_RAISED);
    auto& view = root.AddComponent<SkinMaker::FlatSkinView>();
    GameObject& picture = ui::CreateStretched(root, "Picture");
    auto& pictureImage = picture.AddComponent<ui::RawImage>();
    // The picture and the grid cover the whole view, so they let presses through to the root,
    // where FlatSkinView sits.
    pictureImage.SetRaycastTarget(false);
    GameObject& grid = ui::CreateStretched(root, "Grid");
    auto& gridImage = grid.AddComponent<ui::RawImage>();
    gridImage.SetRaycastTarget(false);
    view.editor = &c;
    view.picture = &pictureImage;
    view.grid = &gridImage;
    view.ShowGrid(false);
    engine::Ref<SkinMaker::FlatSkinView> ref(&view);
    // The order is the one the listeners below count on: grid, pan, zoom in, zoom out.
    const char* glyphs[] = {"#", "\u270B", "+", "\u2212"};
    const char* names[] = {"BtnGrid", "BtnPan", "BtnZoomIn", "BtnZoomOut"};
    ui::Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = &th::MakeIconButton(root, names[i], glyphs[i], 96);
        PlaceAt(buttons[i]->Owner(), {1, 1}, {1, 1}, {-th::space::S, -th::space::S - i * (96 + th::space::S)});
    }
    auto look = [](ui::Button* b, bool on) { SetSelectedLook(*b, on); };
    buttons[0]->AddListener([ref, b = buttons[0], look] {
        if (!ref) return;
        // The button's look follows what GridShown answers after the change and not what was asked
        // for.
        ref->ShowGrid(!ref->GridShown());
        look(b, ref->GridShown());
    });
    buttons[1]->AddListener([ref, b = buttons[1], look] {
        if (!ref) return;
        ref->panMode = !ref->panMode;
        look(b, ref->panMode);
    });
    buttons[2]->AddListener([ref] {
        // Plus asks for twice the zoom and minus for half of it, so one step in and one step out
        // ask for the same zoom again.
        if (ref) ref->SetZoom(ref->Zoom() * 2);
    });
    buttons[3]->AddListener([ref] {
        if (ref) ref->SetZoom(ref->Zoom() / 2);
    });
    c.flatView = &view;
    // The caller needs the root's rectangle for DrawScreenLayout; the view itself has already gone
    // to the controller.
    return *root.GetComponent<ui::RectTransform>();
}

}  // namespace

// Builds everything under `content` and returns the controller with its widget fields filled in.
// Code that reads those fields as it runs, such as JoinSkinMakerHalves with nameField, has to come
// after this.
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
        // An empty texture starts a new skin from the template, as it does when the saved half
        // asks for one.
        if (auto* e = ref.Get()) e->InitNewCurrent3DModel({}, false);
    });

    GameObject& screen = ui::CreateStretched(content, "DrawScreen");
    screen.AddComponent<ui::Image>().SetColor(th::color::BACKGROUND);
    GameObject& stage = ui::CreateStretched(screen, "Stage");
    // The stage fills what lies between the tools block, 582 from the bottom, and the top row with
    // its gap.
    stage.GetComponent<ui::RectTransform>()->Stretch({0, BOTTOM_BLOCK}, {0, -TOP_ROW - th::space::S});
    SkinMaker::SkinModelPreviewOptions options;
    options.followPicker = false;  // the editor re-dresses the new shape in the skin being edited
    SkinMaker::SkinModelPreviewParts parts = SkinMaker::BuildSkinModelPreview(stage, options);
    // Painting and zooming are both added to the preview's view object, so they work on the same
    // area of the stage.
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
    // Save stands to the left of the leave button: the margin, that button's 110 and a gap.
    PlaceAt(save.Owner(), {1, 0.5f}, {1, 0.5f}, {-th::space::M - 110 - th::space::S, 0});
    ui::Button& cancel = th::MakeIconButton(top, "BtnCancel", "\u2715", 110);
    PlaceAt(cancel.Owner(), {1, 0.5f}, {1, 0.5f}, {-th::space::M, 0});

    // Undo, redo, layer and peek down the stage's right edge.
    GameObject& side = ui::CreateStretched(stage, "SideButtons");
    // The column ends above the model picker at the stage's bottom, which the side buttons would
    // otherwise reach into.
    side.GetComponent<ui::RectTransform>()->SetOffsetMin({0, SkinMaker::MODEL_PICKER_HEIGHT});
    ui::Button& undo = SideButton(side, "BtnUndo", "\u21B6", -th::space::M);
    ui::Button& redo = SideButton(side, "BtnRedo", "\u21B7", -th::space::M - (SIDE_BUTTON + th::space::S));
    ui::Button& layer = SideButton(side, "BtnLayer", "\u25E7", -th::space::M - 2 * (SIDE_BUTTON + th::space::S));
    ui::Button& peek = SideButton(side, "BtnPeekLayers", "\u25CE", -th::space::M - 3 * (SIDE_BUTTON + th::space::S));
    // Sits on the button itself and not on the column, and gets the controller directly instead of
    // through a listener.
    peek.Owner().AddComponent<SkinMaker::LayerPeek>().controller = &c;
    ui::Button& view2d = SideButton(side, "BtnView2D", "\u25A6", -th::space::M - 4 * (SIDE_BUTTON + th::space::S));
    ui::Button& partsButton = SideButton(side, "BtnParts", "\u2637", -th::space::M - 5 * (SIDE_BUTTON + th::space::S));
    BuildPartsPanel(stage, c, partsButton);
    GameObject& layerCaption = ui::CreateUiObject(side, "LayerLabel");
    // Uses the same place number, 2, as the layer button, so the caption stays level with it.
    // Moving the button means moving this too.
    PlaceAt(layerCaption, {1, 1}, {1, 1}, {-th::space::M - SIDE_BUTTON - th::space::S, -th::space::M - 2 * (SIDE_BUTTON + th::space::S)})
        .SetSizeDelta({260, SIDE_BUTTON});
    ui::Text& layerText = th::MakeLabel(layerCaption, "Label", "Outer layer", th::type::CAPTION);
    layerText.SetAlignment(ui::TextAnchor::MiddleRight);
    layerText.SetColor(th::color::TEXT_SECONDARY);

    // Has to run before the layout below looks up "Tools", the child made here; that lookup has no
    // test for null.
    BuildBottomBlock(screen, c);
    ui::RectTransform& flat = BuildFlatView(screen, c);
    BuildPalette(screen, c);
    screen.AddComponent<SkinMaker::EditorKeys>().editor = &c;
    auto& layout = screen.AddComponent<SkinMaker::DrawScreenLayout>();
    layout.stage = stage.GetComponent<ui::RectTransform>();
    layout.tools = screen.FindChild("Tools")->GetComponent<ui::RectTransform>();
    layout.scaler = scaler;
    // The block has the same height in both window shapes, since its rows hang from the top left
    // corner and do not rearrange.
    layout.toolsHeight = BOTTOM_BLOCK;
    layout.toolsHeightLandscape = BOTTOM_BLOCK;
    layout.flatView = &flat;
    // The width of the side buttons with a margin on either side, the same distance the parts
    // panel keeps from the edge.
    layout.sideColumn = SIDE_BUTTON + 2 * th::space::M;
    layout.pickerHeight = SkinMaker::MODEL_PICKER_HEIGHT;
    engine::Ref<SkinMaker::DrawScreenLayout> layoutRef(&layout);
    view2d.AddListener([layoutRef, b = &view2d] {
        if (!layoutRef) return;
        layoutRef->SetView2D(!layoutRef->View2DOn());
        // Asks the layout for its state after the switch, so the button shows what the layout
        // really did.
        SetSelectedLook(*b, layoutRef->View2DOn());
    });
    layout.topRow = TOP_ROW + th::space::S;
    layout.portraitMatch = PanelSkinMakerController::SCALER_MATCH_AFTER_EDIT;

    // The right mouse button picks the colour under it while an edit shows.
    engine::SecondaryClick::Set([ref](Vec2 screen) { return ref && ref->PickColorAt(screen); });

    // What the preview builder made is shared out here. CaptureIcon in the join uses modelPreview
    // and iconCameraScreen, and the model index hooks use modelPicker; they test for null, so a
    // missing part switches off that function alone.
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
    // Both are used by the saved half through the join: the field for the name itself, the text
    // for its colour.
    c.nameField = &field;
    c.nameText = &nameText;
    return c;
}

}  // namespace app::scene
