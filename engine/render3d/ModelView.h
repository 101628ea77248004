#pragma once
// ModelView: shows a 3D camera's picture inside the UI layout. It sits beside a
// RawImage, renders the camera into a target of the raw image's on-screen pixel size
// and shows it there, re-rendering only when the picture could have changed (size,
// camera, a renderer's transform, mesh, material or texture version). Screen points of
// the UI map through the raw image into camera rays for picking.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/Ray.h"
#include "engine/render3d/RenderTarget.h"

namespace engine::ui {
class RawImage;
}

namespace engine::render3d {

class ModelView : public Component {
public:
    void SetCamera(Ref<Camera> camera) { _camera = camera; _signature = 0; }
    Camera* GetCamera() const { return _camera.Get(); }

    /// Renders now if anything changed (or `force`); true when it rendered.
    bool Refresh(bool force = false);
    /// The texture the raw image shows (null before the first render).
    Ref<Texture> ViewTexture() const { return _texture; }
    int RenderCount() const { return _renders; }
    /// Target size in pixels (0 × 0 before the first render).
    int TargetWidth() const { return _target ? _target->Width() : 0; }
    int TargetHeight() const { return _target ? _target->Height() : 0; }

    /// A UI screen point (pixels, origin bottom-left) inside the raw image as a camera
    /// ray; nothing outside it or before the first layout.
    std::optional<Ray> ScreenPointToRay(Vec2 screen) const;
    /// The first collider under the camera's root that the ray through `screen` hits.
    std::optional<RaycastHit> Raycast(Vec2 screen) const;

    std::string TypeName() const override { return "ModelView"; }

protected:
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    ui::RawImage* Image() const;
    bool PixelSize(int& w, int& h) const;
    uint64_t Signature(int w, int h) const;

    Ref<Camera> _camera;
    std::unique_ptr<RenderTarget> _target;
    Ref<Texture> _texture;
    uint64_t _signature = 0;
    int _renders = 0;
};

}  // namespace engine::render3d
