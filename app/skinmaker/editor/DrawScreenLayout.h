#pragma once
// DrawScreenLayout: places the skin maker's drawing screen for the window's shape. A
// portrait window has the model above and the tools below; a landscape one has the
// model on the left and the tools in a column on the right, with the UI matched to the
// window's height so the tools keep their size. It follows every resize.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class CanvasScaler;
}

namespace app::SkinMaker {

class DrawScreenLayout : public engine::Component {
public:
    /// Tools in the reference units: the width of their block and its height.
    static constexpr float TOOLS_WIDTH = 1080;
    static constexpr float LANDSCAPE_MATCH = 1.0f;

    engine::Ref<engine::ui::RectTransform> stage, tools;
    /// The 2D view of the texture: beside the model in landscape (in the tools' column,
    /// under the tools), over the model when turned on in portrait.
    engine::Ref<engine::ui::RectTransform> flatView;
    /// Room kept free at the stage's right edge in portrait (the side buttons).
    float sideColumn = 0;
    /// Room kept free above the tools in portrait (the model picker).
    float pickerHeight = 0;
    engine::Ref<engine::ui::CanvasScaler> scaler;
    float toolsHeight = 0;
    /// How much of the landscape column the tools take from its top.
    float toolsHeightLandscape = 0;
    float topRow = 0;
    /// The scaler's match when the screen is portrait or hidden.
    float portraitMatch = 0.2f;

    bool Landscape() const { return _landscape; }
    /// The portrait toggle of the 2D view.
    bool View2DOn() const { return _view2dOn; }
    void SetView2D(bool on);
    /// Lays out for the current screen size now.
    void Apply();
    std::string TypeName() const override { return "DrawScreenLayout"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void PlaceFlatView();
    bool _landscape = false;
    bool _applied = false;
    bool _view2dOn = false;
    engine::Vec2 _lastSize;
};

}  // namespace app::SkinMaker
