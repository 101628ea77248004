#pragma once
// PanelSkinMakerController: the skin maker screen's editor. It starts an edit on a copy
// of a skin, paints on the model through the view's ray cast with four tools in five
// sizes on one of two layers, keeps ten undo steps and the palette. The saved-skins
// half (list, names, saving) builds on the places kept here.
#include "app/skinmaker/editor/ColorChoices.h"
#include "app/skinmaker/editor/SaveSteps.h"
#include "app/skinmaker/editor/SkinTexelMap.h"
#include "app/skinmaker/editor/tools/SkinTool.h"
#include "app/yourskins/DataYourSkins.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Texture.h"
#include "engine/render3d/Material.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::render3d {
class MeshRenderer;
class ModelView;
}  // namespace engine::render3d
namespace engine::ui {
class Button;
class CanvasScaler;
class Graphic;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace app::SkinMaker {

class IconCameraScreen;

class FlatSkinView;
class ModelPreview;
class PaintSurface;
class RollingModel;
class TitleAutoSwipePickModels;

class PanelSkinMakerController : public engine::Component, public SkinPaintTarget {
public:
    /// The UI scaler's width-or-height weight the skin maker leaves behind.
    static constexpr float SCALER_MATCH_AFTER_EDIT = 0.2f;

    // Scene references: the preview.
    engine::Ref<ModelPreview> modelPreview;
    engine::Ref<RollingModel> rollingModel;
    engine::Ref<engine::render3d::ModelView> modelView;  // the "main camera" of painting
    engine::Ref<TitleAutoSwipePickModels> modelPicker;
    engine::Ref<PaintSurface> paintSurface;
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    // The drawing screen and its controls.
    engine::Ref<engine::GameObject> drawScreen;
    std::vector<engine::Ref<engine::ui::Button>> toolButtons;  // 0 fill, 1 eraser, 2 picker, 3 brush
    std::vector<engine::Ref<engine::ui::Button>> sizeButtons;  // 0..4
    /// Shows a tool or size button selected or not (the screen's look).
    std::function<void(engine::ui::Button&, bool selected)> selectLook;
    engine::Ref<engine::GameObject> colorPanel;  // palette opener and brightness slider
    engine::Ref<engine::GameObject> sizePanel;
    engine::Ref<engine::ui::Button> layerButton;
    engine::Ref<engine::ui::Text> layerLabel;
    engine::Ref<engine::ui::Button> undoButton, redoButton;
    engine::Ref<engine::ui::Button> saveButton, cancelButton;
    engine::Ref<engine::ui::InputField> nameField;
    engine::Ref<engine::ui::Text> nameText;
    // Colour choice.
    engine::Ref<engine::ui::Image> currentColorImage;  // the swatch; its tint is the current colour
    engine::Ref<engine::ui::Button> openPaletteButton;
    engine::Ref<engine::GameObject> palettePopup;
    engine::Ref<engine::ui::Slider> hueSlider;
    engine::Ref<engine::ui::RectTransform> hueStrip;  // the strip image the hue slider runs along
    engine::Ref<engine::Texture> hueStripTexture;     // CPU-readable; the controller destroys it
    /// The palette square's picture, repainted for each hue (destroyed with the controller).
    engine::Ref<engine::Texture> paletteTexture;
    engine::Ref<engine::ui::RectTransform> paletteImage;
    engine::Ref<engine::ui::Graphic> paletteHueLayer;
    engine::Ref<engine::ui::RectTransform> paletteMarker;
    engine::Ref<engine::ui::Image> tempColorImage;  // the palette's preview of tempColor
    engine::Ref<engine::ui::Button> paletteConfirmButton;
    engine::Ref<engine::ui::Slider> valueSlider;  // brightness
    engine::Ref<engine::ui::Graphic> valueSliderBackground;
    engine::Ref<engine::ui::Text> hexText;
    // Mirror painting and the colour choices beside the swatch.
    engine::Ref<engine::ui::Button> mirrorButton, copySideButton;
    /// One toggle per body part (BodyPart order), shown selected while the part shows.
    std::vector<engine::Ref<engine::ui::Button>> partButtons;
    /// The 2D view of the texture (null when the screen has none).
    engine::Ref<FlatSkinView> flatView;
    engine::Ref<engine::ui::InputField> hexField;  // typed colours; a bad one tints it
    engine::Ref<engine::ui::Graphic> hexFieldBackground;
    /// Swatch buttons: the recent colours and the skin's palette; each shows its colour
    /// in its "Swatch" child and hides when it has none.
    std::vector<engine::Ref<engine::ui::Button>> recentButtons, skinPaletteButtons;

    std::shared_ptr<engine::render3d::Material> hiddenMaterial, shownMaterial;

    // Edit state.
    engine::Ref<engine::Texture> texDraw;
    engine::Ref<engine::GameObject> current3dModel;
    engine::render3d::MeshRenderer* innerLayerRenderer = nullptr;
    engine::render3d::MeshRenderer* outerLayerRenderer = nullptr;
    bool isOuterLayer = false;
    int currentMakerBtnActive = TOOL_BRUSH;
    int intIdButton = TOOL_BRUSH;
    int currentCountDrawPixels = 0;
    engine::Color tempColor = engine::Color::White();
    SaveSteps listSaveSteps;
    SaveStep saveStepTemp;
    bool needToSave = false;
    bool isSave = true;
    bool wasTouchStartOnSkin = false;
    /// A panel is open over the model: painting stops (set and cleared by the saved skins).
    bool isPaintingBlocked = false;
    // The saved skins' places.
    std::string newNameYourSkin;
    bool canSaveCorrectName = false;
    DataYourSkins currentYourSkinRecord;
    /// Strokes, fills and erases apply at the mirrored texel too.
    bool mirror = false;
    RecentColors recentColors;
    /// The skin's most used opaque colours, refreshed after each change.
    std::vector<engine::Color32> skinPalette;
    /// The body part under the last stroke (a BodyPart's number), -1 before one.
    int lastStrokePart = -1;
    /// Body parts taken off the model (a bit per BodyPart) so hidden faces can be painted.
    uint8_t hiddenParts = 0;
    /// The hex field holds a colour (else it is tinted and the colour stayed).
    bool hexValid = true;

    /// Starts an edit on a copy of `texture` (absent: the template's default skin).
    /// The saved skins' half: what save, cancel and a change of the name field do, and
    /// whether it blocks painting (a question over the model). Set when both halves are
    /// put together; unset, save only logs and cancel keeps unsaved work open.
    std::function<void()> onSave;
    std::function<void(bool isSave)> onCancel;
    std::function<void(const std::string&)> onNameChanged;
    std::function<bool()> paintingBlockedBySavedSkins;
    engine::Ref<IconCameraScreen> iconCameraScreen;

    void InitNewCurrent3DModel(engine::Ref<engine::Texture> texture, bool isImportedTexture);
    /// An edit of a skin from elsewhere in the app, as a new, unnamed skin.
    void StartEditFromRandomizer(engine::Ref<engine::Texture> texture);
    /// Hides the drawing screen and forgets the undo steps and the name.
    void CloseDrawScreen();
    bool Editing() const;
    bool PaintingBlocked() const { return isPaintingBlocked || (paintingBlockedBySavedSkins && paintingBlockedBySavedSkins()); }

    void SetActiveBtnMakerColor(int tool);
    void SelectSize(int size);
    void LayerButtonCLicked();
    /// While the view's peek is held both layers show and nothing can be painted.
    void ShowBothLayers(bool on);
    void Undo();
    void Redo();
    void SaveCurrentSkin();
    void OnCancelClicked();

    engine::Color CurrentColor() const override;
    void SetCurrentColor(engine::Color color, bool notify) override;
    void OnValueSliderValueChange(float value);
    void ChangeColor(float hueValue);
    void UpdateColorInArea(engine::Vec2 localPoint);
    /// The palette square under a screen point: moves the marker there when inside.
    void GetColorPad(engine::Vec2 screen);
    void ConfirmColor();
    void OpenPalette();
    void RepaintPalette();
    bool PaletteVisible() const;

    void DrawPixelsBrushAndEraser(engine::Texture& texture, engine::Vec2 pixelUV, engine::Color color) override;
    void DrawLineBrushAndEraser(engine::Texture& texture, engine::Vec2 from, engine::Vec2 to, engine::Color color) override;
    void FillRegionAt(engine::Texture& texture, engine::Vec2 pixelUV, engine::Color color) override;
    void SetMirror(bool on);
    /// The limb under the last stroke onto its partner, mirrored, as one undo step.
    void CopyToOtherSide();
    /// A typed colour: applied when it parses, else the field is tinted; false then.
    bool ApplyHexText(const std::string& text);
    void SetPartHidden(int part, bool hidden);
    /// Shows that part alone.
    void SoloPart(int part);
    void ShowAllParts();
    /// Whether a stroke's sample joins the one before it by a line: always (the 2D view),
    /// or only on the same face of the model.
    enum class StrokeJoin { Always, SameFace };
    /// One frame of a stroke at a texel (times the skin's size, row 0 at the bottom): the
    /// tool at work, the stroke's undo step begun on its first frame. The 2D view paints so.
    /// A brush or eraser fills the line from the stroke's previous sample, as `join` allows.
    void PaintTexel(engine::Vec2 pixelUV, StrokeJoin join = StrokeJoin::Always);
    /// The next sample of the stroke starts a new segment (the pointer left the picture).
    void BreakStroke() { _strokeLast.reset(); }
    /// Ends the stroke: its undo step joins the list (the model's release does the same).
    void EndStroke() { Released(); }
    /// The colour of the skin under a screen point becomes the current one, whatever the
    /// tool (the right mouse button's pick); false when the point misses the model.
    bool PickColorAt(engine::Vec2 screen);
    /// The layout of the skin being edited on the shown template.
    const SkinTexelMap& TexelMap();
    void MarkUnsaved() override { isSave = false; }
    const SkinTool* Tool(int index) const;

    std::string TypeName() const override { return "PanelSkinMakerController"; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void WireControls();
    void ApplyLayers();
    void DressModel(engine::GameObject& model);
    void OnTemplatePicked(int index);
    void PressBegan(engine::Vec2 screen);
    void Released();
    void PaintAt(engine::Vec2 screen);
    SaveStep Snapshot() const;
    void LoadCurrentStep(const SaveStep& step);
    void RefreshUndoButtons();
    /// The palette from the skin and the swatches of both rows.
    void RefreshColorChoices();
    void WireColorChoices();
    /// The hex text and field show `color` (the field not while it is being typed in).
    void ShowHex(engine::Color color);
    /// The shown model's meshes without the hidden parts (the colliders too).
    void ApplyHiddenParts();
    /// Ends a stroke's undo step: the colour it used joins the recent ones.
    void StrokeEnded();
    bool PressHitsModel(engine::Vec2 screen) const;

    std::vector<std::unique_ptr<SkinTool>> _tools;
    engine::Color _currentColor = engine::Color::White();
    bool _peeking = false;
    bool _wired = false;
    std::unique_ptr<SkinTexelMap> _texelMap;
    /// The stroke's previous sample and the face tag of its texel.
    struct StrokeSample {
        engine::Vec2 pixelUV;
        std::optional<uint16_t> face;
    };
    std::optional<StrokeSample> _strokeLast;
};

}  // namespace app::SkinMaker
