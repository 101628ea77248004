#pragma once
// The six faces of a box that faces −z, as the player model's parts and the cape do:
// each face's outward normal and the viewer's right and up seen from outside.
#include "app/skinmodel/SkinLayout.h"
#include "engine/core/Math.h"

#include <cmath>

namespace app::SkinMaker {

struct FaceFrame {
    engine::Vec3 n, r, u;
};

inline FaceFrame FrameOf(Face face) {
    switch (face) {
        case Face::Top: return {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
        case Face::Bottom: return {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}};
        case Face::Right: return {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
        case Face::Front: return {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
        case Face::Left: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
        case Face::Back: return {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    }
    return {};
}

/// The box's half extent along an axis frame vector.
inline float Along(engine::Vec3 axis, engine::Vec3 half) {
    return std::fabs(axis.x * half.x + axis.y * half.y + axis.z * half.z);
}

}  // namespace app::SkinMaker
