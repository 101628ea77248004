#pragma once
// The player model's layer meshes without some body parts, so the faces those parts
// hide (the inner sides of the arms, the body's sides) can be seen and painted.
#include "engine/render3d/Mesh.h"

#include <cstdint>
#include <memory>

namespace app::SkinMaker {

/// A bit per body part (1 << BodyPart's number).
using PartMask = uint8_t;

/// The mesh's triangles whose face tag names a part not in `hidden` (untagged ones
/// stay); the mesh itself when nothing is hidden.
std::shared_ptr<const engine::render3d::Mesh> WithoutParts(const std::shared_ptr<const engine::render3d::Mesh>& mesh, PartMask hidden);

}  // namespace app::SkinMaker
