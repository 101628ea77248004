#pragma once
// A triangle mesh: positions, normals, texture coordinates (v = 0 the texture's bottom
// row) and a tag per triangle, which names the triangle's part for picking.
// Front faces wind clockwise as the viewer sees them: cross(b − a, c − a) points out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render3d {

struct Mesh {
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    std::vector<uint32_t> Indices;      // three per triangle
    std::vector<uint16_t> TriangleTags; // one per triangle (empty: all 0)
    std::vector<std::string> TagNames;  // name of each tag value, for picking answers

    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    uint16_t Tag(int triangle) const {
        return triangle >= 0 && static_cast<size_t>(triangle) < TriangleTags.size() ? TriangleTags[triangle] : 0;
    }
    const std::string& TagName(uint16_t tag) const;

    /// Adds a quad seen from outside as bottom-left, top-left, top-right, bottom-right,
    /// with those texture coordinates; two triangles tagged `tag`.
    void AddQuad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], uint16_t tag);
    /// Throws std::invalid_argument when arrays disagree or an index is out of range.
    void Validate() const;
};

}  // namespace engine::render3d
