/*
 * Detaches a renderer from its shared material, until SetSharedMaterial resets it, so edits leave
 * other users alone.
 */
#include "engine/render3d/MeshRenderer.h"

namespace engine::render3d {

Material& MeshRenderer::GetMaterial() {
    if (!_ownsCopy) {
        _material = _material ? _material->Clone() : std::make_shared<Material>();
        _ownsCopy = true;
        ++_version;
    }
    return *_material;
}

}  // namespace engine::render3d
