#pragma once
// A ray and what a ray cast hit.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::render3d {

class MeshCollider;

struct Ray {
    Vec3 Origin;
    Vec3 Direction;  // unit length
};

struct RaycastHit {
    Ref<GameObject> Object;
    MeshCollider* Collider = nullptr;
    Vec3 Point;              // world space
    float Distance = 0;      // along the ray, world units
    int Triangle = -1;       // index into the collider mesh's triangles
    uint16_t Tag = 0;        // the triangle's tag (which part it belongs to)
    Vec3 Barycentric;        // weights of the triangle's three corners
    Vec2 TextureCoord;       // b0·uv0 + b1·uv1 + b2·uv2
};

}  // namespace engine::render3d
