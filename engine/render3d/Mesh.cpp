/*
 * Builds tagged quads, looks up tag names and checks that the mesh arrays agree.
 */
#include "engine/render3d/Mesh.h"

#include <stdexcept>

namespace engine::render3d {

const std::string& Mesh::TagName(uint16_t tag) const {
    static const std::string none;
    // The fallback is static, so the returned reference stays valid for an unknown tag.
    return tag < TagNames.size() ? TagNames[tag] : none;
}

void Mesh::AddQuad(const Vec3 (&c)[4], const Vec2 (&uv)[4], uint16_t tag) {
    auto base = static_cast<uint32_t>(Positions.size());
    // One flat normal from the first three corners serves all four, so corners should be coplanar.
    Vec3 n = Vec3::Cross(c[1] - c[0], c[2] - c[0]).Normalized();
    for (int i = 0; i < 4; ++i) {
        Positions.push_back(c[i]);
        Normals.push_back(n);
        Uvs.push_back(uv[i]);
    }
    // Both triangles share the 0–2 diagonal: with base 8 they are 8, 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) Indices.push_back(base + i);
    TriangleTags.push_back(tag);
    TriangleTags.push_back(tag);
}

void Mesh::Validate() const {
    if (Indices.size() % 3) throw std::invalid_argument("mesh index count is not a multiple of 3");
    // Normals may be left out altogether; texture coordinates may not.
    if (Uvs.size() != Positions.size() || (!Normals.empty() && Normals.size() != Positions.size()))
        throw std::invalid_argument("mesh attribute arrays differ in length");
    for (uint32_t i : Indices)
        if (i >= Positions.size()) throw std::invalid_argument("mesh index out of range");
    if (!TriangleTags.empty() && TriangleTags.size() != Indices.size() / 3)
        throw std::invalid_argument("mesh tag count differs from its triangle count");
}

}  // namespace engine::render3d
