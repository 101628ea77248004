#pragma once
// Draws a mesh with a material at its object's transform, when live.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"

namespace engine::render3d {

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); ++_version; }

    /// The material as shared with others (may be null).
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { _material = std::move(m); _ownsCopy = false; ++_version; }
    /// This renderer's own material: a private copy made on first access.
    Material& GetMaterial();

    /// Bumped when the mesh or material handle changes (the material's own edits bump
    /// Material::Version).
    uint64_t Version() const { return _version; }
    std::string TypeName() const override { return "MeshRenderer"; }

private:
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsCopy = false;
    uint64_t _version = 1;
};

}  // namespace engine::render3d
