#pragma once
// Ray casts against the mesh colliders of a subtree.
#include <optional>

#include "engine/render3d/Ray.h"

namespace engine {
class GameObject;
}

namespace engine::render3d {

/// Nearest hit among the enabled colliders on active objects under `root` (itself
/// included), at any distance.
std::optional<RaycastHit> Raycast(const GameObject& root, const Ray& ray);

}  // namespace engine::render3d
