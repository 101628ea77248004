/*
 * Draws the meshes under a root object from the camera's point of view and turns target pixels
 * into world rays. Render clears the target, draws solid meshes as it meets them and holds blended
 * ones back for a sorted second pass. Both uses share the field of view and near distance.
 */
#include "engine/render3d/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/render3d/Transform3d.h"

namespace engine::render3d {

const GameObject& Camera::Root() const {
    if (GameObject* r = _root.Get()) return *r;
    return Owner().Parent() ? *Owner().Parent() : Owner();
}

void Camera::Render() {
    if (_target) Render(*_target);
}

void Camera::Render(RenderTarget& target) {
    target.Clear(_clear);
    _raster.Begin(target, _fov, _near);
    const Mat4 view = WorldMatrix(Owner()).AffineInverse();
    struct Item {
        MeshRenderer* renderer;
        Mat4 modelView;
        float depth;
    };
    std::vector<Item> blended;
    for (MeshRenderer* r : Root().GetComponentsInChildren<MeshRenderer>()) {
        if (!r->IsLive() || !r->GetMesh() || !r->SharedMaterial()) continue;
        Mat4 mv = view * WorldMatrix(r->Owner());
        if (r->SharedMaterial()->Mode() == BlendMode::AlphaBlend) {
            // Depth is the view-space z of the object's origin, so blended meshes are ordered as
            // wholes, not by triangle. Equal depths keep the order in which they were found.
            blended.push_back({r, mv, mv.Point({0, 0, 0}).z});
            continue;
        }
        _raster.DrawMesh(*r->GetMesh(), mv, *r->SharedMaterial(), _light);
    }
    // Blended layers after everything solid, farthest first.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& i : blended) _raster.DrawMesh(*i.renderer->GetMesh(), i.modelView, *i.renderer->SharedMaterial(), _light);
}

Ray Camera::ScreenPointToRay(Vec2 pixel, int width, int height) const {
    // Half the vertical angle in radians: 30 degrees gives tan(15°), about 0.268.
    float t = std::tan(_fov * 3.14159265358979f / 360.0f);
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // Maps 0..width to -1..1, so pixel 50 of 200 becomes -0.5.
    Vec2 ndc{2 * pixel.x / width - 1, 2 * pixel.y / height - 1};
    Vec3 dirView{ndc.x * t * aspect, ndc.y * t, 1};
    Mat4 world = WorldMatrix(Owner());
    // dirView has z = 1, so scaling it by the near distance lands exactly on the near plane.
    Vec3 origin = world.Point(dirView * _near);
    Vec3 dir = world.Direction(dirView).Normalized();
    return {origin, dir};
}

}  // namespace engine::render3d
