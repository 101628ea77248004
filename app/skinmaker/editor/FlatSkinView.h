#pragma once
// FlatSkinView: the skin's texture drawn flat (point-sampled) with an optional pixel
// grid, zoomed (the wheel, or the zoom buttons) and panned (the pan toggle, then drag).
// A press on it paints with the editor's tool, undo steps and mirror, as on the model;
// a second finger takes the stroke back and nothing paints until the fingers lift.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace app::SkinMaker {

class PanelSkinMakerController;

class FlatSkinView : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IScrollHandler {
public:
    static constexpr float MAX_ZOOM = 16;

    engine::Ref<PanelSkinMakerController> editor;
    engine::Ref<engine::ui::RawImage> picture, grid;
    /// The grid's picture, made for the skin's size (the view destroys it).
    engine::Ref<engine::Texture> gridTexture;

    float Zoom() const { return _zoom; }
    /// Zoom 1 to MAX_ZOOM, keeping the texel under `screen` (or the centre) in place.
    void SetZoom(float zoom, std::optional<engine::Vec2> screen = std::nullopt);
    /// Moves the shown part by a screen-space drag.
    void Pan(engine::Vec2 screenDelta);
    bool GridShown() const;
    void ShowGrid(bool on);
    bool panMode = false;
    /// The skin's texel coordinate (times the size, row 0 at the bottom) under a screen
    /// point, or nothing off the picture.
    std::optional<engine::Vec2> PixelAt(engine::Vec2 screen) const;
    engine::ui::UiRect ShownUv() const { return _uv; }

    void OnPointerDown(engine::ui::PointerData& e) override;
    void OnPointerUp(engine::ui::PointerData& e) override;
    void OnScroll(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "FlatSkinView"; }

protected:
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void ApplyUv();
    void EndPress();
    void RefreshGridTexture();

    float _zoom = 1;
    engine::ui::UiRect _uv{0, 0, 1, 1};
    bool _held = false;
    int _pointer = 0;        // the finger that began the press
    int _fingers = 0;        // on the view now
    bool _severalFingers = false;
    engine::Vec2 _last;
};

}  // namespace app::SkinMaker
