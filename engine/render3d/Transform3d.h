#pragma once
// World matrices of game objects for the 3D renderer and the ray cast: the product of
// each ancestor's local position, rotation and scale (a full affine map, so a shared
// parent such as a UI object cancels out between camera and model).
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render3d/Mat4.h"

namespace engine::render3d {

inline Mat4 LocalMatrix(const GameObject& o) { return Mat4::Trs(o.LocalPosition(), o.LocalRotation(), o.LocalScale()); }

inline Mat4 WorldMatrix(const GameObject& o) {
    Mat4 m = LocalMatrix(o);
    for (const GameObject* p = o.Parent(); p; p = p->Parent()) m = LocalMatrix(*p) * m;
    return m;
}

/// Changes whenever the object's or an ancestor's transform changes, up to (not
/// including) `stopAt`: what lies above a stage that camera and model share cancels out.
inline uint64_t WorldTransformStamp(const GameObject& o, const GameObject* stopAt = nullptr) {
    uint64_t h = 1469598103934665603ull;
    for (const GameObject* p = &o; p && p != stopAt; p = p->Parent())
        h = (h ^ (p->TransformVersion() + reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
    return h;
}

}  // namespace engine::render3d
