#pragma once
// A mesh collider: ray casts hit its front faces and report the texture coordinate.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/Ray.h"

namespace engine::render3d {

class MeshCollider : public Component {
public:
    std::shared_ptr<const Mesh> GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    /// The nearest front-face hit of a world-space ray, or nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray) const;
    std::string TypeName() const override { return "MeshCollider"; }

private:
    std::shared_ptr<const Mesh> _mesh;
};

}  // namespace engine::render3d
