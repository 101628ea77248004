#pragma once
// A perspective camera looking along its object's +z. It renders the live mesh
// renderers under its root (by default its parent) into a render target on request,
// even while its own object is inactive.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render3d/Rasterizer.h"
#include "engine/render3d/Ray.h"
#include "engine/render3d/RenderTarget.h"

namespace engine::render3d {

class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float FieldOfView() const { return _fov; }
    void SetFieldOfView(float degrees) { _fov = degrees; ++_version; }
    float NearClip() const { return _near; }
    void SetNearClip(float n) { _near = n; ++_version; }
    Color ClearColor() const { return _clear; }
    void SetClearColor(Color c) { _clear = c; ++_version; }
    const Lighting& Light() const { return _light; }
    void SetLight(const Lighting& l) { _light = l; ++_version; }
    /// What the camera sees: renderers under this object (null: the camera's parent).
    void SetRoot(Ref<GameObject> root) { _root = root; ++_version; }
    const GameObject& Root() const;

    /// The target Render() draws into (not owned); null when none.
    RenderTarget* TargetTexture() const { return _target; }
    void SetTargetTexture(RenderTarget* target) { _target = target; }

    /// Clears and draws into TargetTexture(); nothing without a target.
    void Render();
    void Render(RenderTarget& target);

    /// World-space ray through a point of a w × h target (pixels, origin bottom-left):
    /// from the near plane, away from the camera.
    Ray ScreenPointToRay(Vec2 pixel, int width, int height) const;

    /// Bumped by every setter.
    uint64_t Version() const { return _version; }
    const Rasterizer& LastRaster() const { return _raster; }
    std::string TypeName() const override { return "Camera"; }

private:
    float _fov = 30;
    float _near = 0.05f;
    Color _clear = Color::Clear();
    Lighting _light;
    Ref<GameObject> _root;
    RenderTarget* _target = nullptr;
    Rasterizer _raster;
    uint64_t _version = 1;
};

}  // namespace engine::render3d
