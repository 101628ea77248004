#pragma once
// Player model templates made in code: the inner body and the outer overlay as two
// meshes (one box per body part, each face mapped to its skin rect), the overlay a
// little larger. A template is the model's shape plus its default skin.
#include "app/skinmodel/SkinLayout.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Texture.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"

#include <memory>
#include <string>

namespace app::SkinMaker {

/// Model units per skin pixel: the model is 32 pixels tall, 2 units.
constexpr float MODEL_UNITS_PER_PIXEL = 1.0f / 16.0f;
/// How far each overlay face stands out from the body, in skin pixels.
constexpr float OUTER_INFLATE_HEAD = 0.5f;
constexpr float OUTER_INFLATE_LIMBS = 0.25f;

struct PlayerModelTemplate {
    std::string Name;
    bool Slim = false;
    /// The template's own skin (RGBA32, CPU-readable); a new skin starts from it.
    engine::Ref<engine::Texture> DefaultSkin;
};

/// The box of a part in the mesh's space (skin pixels, centred on the model: feet at
/// y = −16, head top at 16; the model faces −z).
struct PartBox {
    engine::Vec3 Min, Max;
};
PartBox BoxOf(BodyPart part, Layer layer, bool slim);

/// The mesh of one layer; shared by every model of that shape.
std::shared_ptr<const engine::render3d::Mesh> PlayerLayerMesh(Layer layer, bool slim);

/// Builds a model "PlayerModel" under `parent`: children "InnerLayer" and "OuterLayer",
/// in that order, each with a MeshRenderer (shown material, the template's skin) and a
/// MeshCollider on the same mesh. Its local scale maps skin pixels to model units.
engine::GameObject& CreatePlayerModel(engine::GameObject& parent, const PlayerModelTemplate& tmpl);

}  // namespace app::SkinMaker
