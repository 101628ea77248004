/*
 * Builds a reduced copy of a mesh by leaving out whole triangles. The vertex arrays are copied
 * complete, so the kept indices stay valid without renumbering.
 */
#include "app/skinmaker/editor/PartsFilter.h"

#include "app/skinmodel/SkinLayout.h"

namespace app::SkinMaker {

std::shared_ptr<const engine::render3d::Mesh> WithoutParts(const std::shared_ptr<const engine::render3d::Mesh>& mesh, PartMask hidden) {
    if (!mesh || hidden == 0) return mesh;
    auto out = std::make_shared<engine::render3d::Mesh>();
    out->Positions = mesh->Positions;
    out->Normals = mesh->Normals;
    out->Uvs = mesh->Uvs;
    out->TagNames = mesh->TagNames;
    for (int t = 0; t < mesh->TriangleCount(); ++t) {
        FacePlace place{};
        const uint16_t tag = mesh->Tag(t);
        // Part number 2 is tested against bit 1 << 2 = 4. A tag that does not decode skips the
        // mask test, so its triangle is kept.
        if (DecodeFaceTag(tag, place) && (hidden & (1u << static_cast<int>(place.part)))) continue;
        out->Indices.insert(out->Indices.end(), mesh->Indices.begin() + 3 * t, mesh->Indices.begin() + 3 * t + 3);
        if (!mesh->TriangleTags.empty()) out->TriangleTags.push_back(tag);
    }
    return out;
}

}  // namespace app::SkinMaker
