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
    engine::Ref<engine::ui::CanvasScaler> scaler;
    float toolsHeight = 0;
    float topRow = 0;
    /// The scaler's match when the screen is portrait or hidden.
    float portraitMatch = 0.2f;

    bool Landscape() const { return _landscape; }
    /// Lays out for the current screen size now.
    void Apply();
    std::string TypeName() const override { return "DrawScreenLayout"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    bool _landscape = false;
    bool _applied = false;
};

}  // namespace app::SkinMaker
