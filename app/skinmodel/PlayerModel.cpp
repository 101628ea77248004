/*
 * Turns the skin layout into the player's box geometry and hangs it in the scene. BoxOf places
 * each part, BuildLayer makes one tagged quad per face with its texture rect, PlayerLayerMesh
 * keeps the finished meshes, and CreatePlayerModel puts them on objects. Renderer and collider
 * share one mesh, so the tag and texture coordinate of a ray hit belong to the face that is drawn.
 */
#include "app/skinmodel/PlayerModel.h"

#include "app/skinmodel/BoxFaces.h"
#include "app/skinmodel/SkinMaterials.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"

#include <cmath>

namespace app::SkinMaker {

using engine::Vec2;
using engine::Vec3;
using engine::render3d::Mesh;

namespace {

std::shared_ptr<const Mesh> BuildLayer(Layer layer, bool slim) {
    auto mesh = std::make_shared<Mesh>();
    mesh->TagNames.reserve(FACE_TAG_COUNT);
    // A name's position in the list is its tag's value, so the names must go in from tag 0
    // upwards.
    for (int t = 0; t < FACE_TAG_COUNT; ++t) mesh->TagNames.push_back(FaceTagName(static_cast<uint16_t>(t)));
    for (int p = 0; p < BODY_PART_COUNT; ++p) {
        auto part = static_cast<BodyPart>(p);
        PartBox box = BoxOf(part, layer, slim);
        Vec3 c = (box.Min + box.Max) * 0.5f, half = (box.Max - box.Min) * 0.5f;
        for (int f = 0; f < FACE_COUNT; ++f) {
            auto face = static_cast<Face>(f);
            FaceFrame fr = FrameOf(face);
            Vec3 fc = c + fr.n.Scale(half);
            Vec3 r = fr.r * Along(fr.r, half), u = fr.u * Along(fr.u, half);
            // Corners run lower left, upper left, upper right, lower right; uv below must keep the
            // same order or the face shows its skin turned or mirrored.
            Vec3 corners[4] = {fc - r - u, fc - r + u, fc + r + u, fc + r - u};
            PixelRect px = FaceRect(part, face, layer, slim);
            // Pixels become 0 to 1 coordinates: the inner head's front at x 8, y 48, size 8 spans
            // u 0.125 to 0.25 and v 0.75 to 0.875.
            float s = 1.0f / SKIN_SIDE;
            Vec2 uv[4] = {{px.x * s, px.y * s}, {px.x * s, (px.y + px.h) * s}, {(px.x + px.w) * s, (px.y + px.h) * s}, {(px.x + px.w) * s, px.y * s}};
            mesh->AddQuad(corners, uv, FaceTag(layer, part, face));
        }
    }
    mesh->Validate();
    return mesh;
}

}  // namespace

PartBox BoxOf(BodyPart part, Layer layer, bool slim) {
    // Slim arms lose their pixel on the outer side: the right arm spans x from -7 to -4 instead of
    // -8 to -4 and still touches the body.
    float aw = slim ? 3.0f : 4.0f;
    PartBox b;
    switch (part) {
        case BodyPart::Head: b = {{-4, 24, -4}, {4, 32, 4}}; break;
        case BodyPart::Body: b = {{-4, 12, -2}, {4, 24, 2}}; break;
        case BodyPart::RightArm: b = {{-4 - aw, 12, -2}, {-4, 24, 2}}; break;
        case BodyPart::LeftArm: b = {{4, 12, -2}, {4 + aw, 24, 2}}; break;
        case BodyPart::RightLeg: b = {{-4, 0, -2}, {0, 12, 2}}; break;
        case BodyPart::LeftLeg: b = {{0, 0, -2}, {4, 12, 2}}; break;
    }
    // The table above counts from the feet at 0; this centres the model. The outer head goes from
    // 24..32 to 8..16, then grows to 7.5..16.5.
    b.Min.y -= 16;
    b.Max.y -= 16;
    if (layer == Layer::Outer) {
        float g = part == BodyPart::Head ? OUTER_INFLATE_HEAD : OUTER_INFLATE_LIMBS;
        b.Min = b.Min - Vec3{g, g, g};
        b.Max = b.Max + Vec3{g, g, g};
    }
    return b;
}

std::shared_ptr<const Mesh> PlayerLayerMesh(Layer layer, bool slim) {
    // All four meshes are built on the first call and then shared as const, so a model costs no
    // new geometry. The bools index as 0 and 1.
    static const std::shared_ptr<const Mesh> meshes[2][2] = {
        {BuildLayer(Layer::Inner, false), BuildLayer(Layer::Inner, true)},
        {BuildLayer(Layer::Outer, false), BuildLayer(Layer::Outer, true)},
    };
    return meshes[layer == Layer::Outer][slim];
}

engine::GameObject& CreatePlayerModel(engine::GameObject& parent, const PlayerModelTemplate& tmpl) {
    engine::GameObject& model = parent.CreateChild("PlayerModel");
    model.SetLocalScale({MODEL_UNITS_PER_PIXEL, MODEL_UNITS_PER_PIXEL, MODEL_UNITS_PER_PIXEL});
    for (Layer layer : {Layer::Inner, Layer::Outer}) {
        engine::GameObject& o = model.CreateChild(layer == Layer::Inner ? "InnerLayer" : "OuterLayer");
        auto mesh = PlayerLayerMesh(layer, tmpl.Slim);
        auto& r = o.AddComponent<engine::render3d::MeshRenderer>();
        r.SetMesh(mesh);
        // Each layer gets its own material instance, so one layer's look can change without
        // touching the other or another model.
        auto mat = MakeShownMaterial();
        mat->SetMainTexture(tmpl.DefaultSkin);
        r.SetSharedMaterial(mat);
        o.AddComponent<engine::render3d::MeshCollider>().SetMesh(mesh);
    }
    return model;
}

}  // namespace app::SkinMaker
