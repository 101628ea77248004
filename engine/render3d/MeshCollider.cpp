/*
 * Finds where a world ray first meets the front of a mesh. The ray is moved into mesh space once,
 * rather than every vertex into world space, and each triangle is then tested in turn. The
 * winner's index and weights yield the tag and texture coordinate.
 */
#include "engine/render3d/MeshCollider.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render3d/Transform3d.h"

namespace engine::render3d {

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray) const {
    if (!_mesh) return std::nullopt;
    const Mesh& mesh = *_mesh;
    const Mat4 world = WorldMatrix(Owner());
    const Mat4 toLocal = world.AffineInverse();
    // The local ray keeps the world parameter t: an affine map preserves it.
    const Vec3 o = toLocal.Point(ray.Origin), dir = toLocal.Direction(ray.Direction);
    float best = std::numeric_limits<float>::infinity();
    int bestTri = -1;
    float bu = 0, bv = 0;
    const int count = mesh.TriangleCount();
    for (int t = 0; t < count; ++t) {
        const Vec3& a = mesh.Positions[mesh.Indices[t * 3]];
        const Vec3& b = mesh.Positions[mesh.Indices[t * 3 + 1]];
        const Vec3& c = mesh.Positions[mesh.Indices[t * 3 + 2]];
        // Möller–Trumbore; det > 0 only when the ray meets the outward (front) side.
        Vec3 e1 = b - a, e2 = c - a;
        Vec3 pv = Vec3::Cross(dir, e2);
        float det = Vec3::Dot(e1, pv);
        // Also drops triangles edge-on to the ray or without area, before the division by det.
        if (det <= 1e-12f) continue;
        float inv = 1.0f / det;
        Vec3 tv = o - a;
        float u = Vec3::Dot(tv, pv) * inv;
        if (u < 0 || u > 1) continue;
        Vec3 qv = Vec3::Cross(tv, e1);
        float v = Vec3::Dot(dir, qv) * inv;
        if (v < 0 || u + v > 1) continue;
        float dist = Vec3::Dot(e2, qv) * inv;
        // Hits behind the origin are dropped, and on a tie the lower triangle index stays.
        if (dist < 0 || dist >= best) continue;
        best = dist;
        bestTri = t;
        bu = u;
        bv = v;
    }
    if (bestTri < 0) return std::nullopt;
    RaycastHit hit;
    hit.Object = Ref<GameObject>(&Owner());
    hit.Collider = const_cast<MeshCollider*>(this);
    // Measured in lengths of ray.Direction, so it is a world distance only when that vector has
    // unit length.
    hit.Distance = best;
    hit.Point = ray.Origin + ray.Direction * best;
    hit.Triangle = bestTri;
    hit.Tag = mesh.Tag(bestTri);
    // Weights in corner order a, b, c: u = 0.25 and v = 0.25 give {0.5, 0.25, 0.25}.
    hit.Barycentric = {1 - bu - bv, bu, bv};
    const Vec2& t0 = mesh.Uvs[mesh.Indices[bestTri * 3]];
    const Vec2& t1 = mesh.Uvs[mesh.Indices[bestTri * 3 + 1]];
    const Vec2& t2 = mesh.Uvs[mesh.Indices[bestTri * 3 + 2]];
    hit.TextureCoord = t0 * hit.Barycentric.x + t1 * bu + t2 * bv;
    return hit;
}

}  // namespace engine::render3d
