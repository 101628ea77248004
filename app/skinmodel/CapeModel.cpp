#include "app/skinmodel/CapeModel.h"

#include "app/skinmodel/BoxFaces.h"
#include "app/skinmodel/PlayerModel.h"
#include "app/skinmodel/SkinMaterials.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"

#include <cmath>

namespace app::SkinMaker {

using engine::Vec2;
using engine::Vec3;
using engine::render3d::Mesh;

namespace {

constexpr int CAPE_W = 10, CAPE_H = 16, CAPE_D = 1;

// Half a turn about y: the cape's front ends up facing away from the player.
Vec3 HalfTurn(Vec3 v) { return {-v.x, v.y, -v.z}; }

std::shared_ptr<const Mesh> BuildCape() {
    auto mesh = std::make_shared<Mesh>();
    for (int f = 0; f < FACE_COUNT; ++f) mesh->TagNames.push_back(std::string("cape.") + FaceName(static_cast<Face>(f)));
    // Built facing −z (x in [−5, 5], z in [−1, 0]), then turned.
    const Vec3 c{0, -CAPE_H / 2.0f, -CAPE_D / 2.0f}, half{CAPE_W / 2.0f, CAPE_H / 2.0f, CAPE_D / 2.0f};
    const float su = 1.0f / CAPE_TEXTURE_WIDTH, sv = 1.0f / CAPE_TEXTURE_HEIGHT;
    for (int f = 0; f < FACE_COUNT; ++f) {
        const auto face = static_cast<Face>(f);
        const FaceFrame fr = FrameOf(face);
        const Vec3 fc = c + fr.n.Scale(half);
        const Vec3 r = fr.r * Along(fr.r, half), u = fr.u * Along(fr.u, half);
        const Vec3 corners[4] = {HalfTurn(fc - r - u), HalfTurn(fc - r + u), HalfTurn(fc + r + u), HalfTurn(fc + r - u)};
        const PixelRect px = CapeFaceRect(face);
        const Vec2 uv[4] = {{px.x * su, px.y * sv}, {px.x * su, (px.y + px.h) * sv}, {(px.x + px.w) * su, (px.y + px.h) * sv}, {(px.x + px.w) * su, px.y * sv}};
        mesh->AddQuad(corners, uv, static_cast<uint16_t>(f));
    }
    mesh->Validate();
    return mesh;
}

}  // namespace

PixelRect CapeFaceRect(Face face) {
    // The net of the box from the top-left corner: top and bottom above, then right,
    // front, left, back in a row.
    int u = 0, v = 0, w = 0, h = 0;
    switch (face) {
        case Face::Top: u = CAPE_D, v = 0, w = CAPE_W, h = CAPE_D; break;
        case Face::Bottom: u = CAPE_D + CAPE_W, v = 0, w = CAPE_W, h = CAPE_D; break;
        case Face::Right: u = 0, v = CAPE_D, w = CAPE_D, h = CAPE_H; break;
        case Face::Front: u = CAPE_D, v = CAPE_D, w = CAPE_W, h = CAPE_H; break;
        case Face::Left: u = CAPE_D + CAPE_W, v = CAPE_D, w = CAPE_D, h = CAPE_H; break;
        case Face::Back: u = 2 * CAPE_D + CAPE_W, v = CAPE_D, w = CAPE_W, h = CAPE_H; break;
    }
    return {u, CAPE_TEXTURE_HEIGHT - v - h, w, h};
}

std::shared_ptr<const Mesh> CapeMesh() {
    static const std::shared_ptr<const Mesh> mesh = BuildCape();
    return mesh;
}

engine::GameObject& CreateCapeModel(engine::GameObject& parent) {
    engine::GameObject& cape = parent.CreateChild("CapeModel");
    // The player model's mesh is centred: shoulders at y = 8, the overlay's back at z = 2.25.
    const PartBox body = BoxOf(BodyPart::Body, Layer::Outer, false);
    cape.SetLocalPosition(Vec3{0, body.Max.y - OUTER_INFLATE_LIMBS, body.Max.z + 0.25f} * MODEL_UNITS_PER_PIXEL);
    cape.SetLocalScale({MODEL_UNITS_PER_PIXEL, MODEL_UNITS_PER_PIXEL, MODEL_UNITS_PER_PIXEL});
    cape.SetLocalRotation(engine::Quaternion::AxisAngle(-CAPE_TILT, {1, 0, 0}));  // the lower edge swings back (+z)
    auto mesh = CapeMesh();
    auto& renderer = cape.AddComponent<engine::render3d::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(MakeShownMaterial());
    cape.AddComponent<engine::render3d::MeshCollider>().SetMesh(mesh);
    return cape;
}

}  // namespace app::SkinMaker
