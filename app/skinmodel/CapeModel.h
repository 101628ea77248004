#pragma once
// The cape model made in code: a thin box (10 × 16 × 1 pixels) whose faces map the
// standard 64 × 32 cape layout, hung by its top edge behind a player model's back.
#include "app/skinmodel/SkinLayout.h"
#include "engine/core/GameObject.h"
#include "engine/render3d/Mesh.h"

#include <memory>

namespace app::SkinMaker {

constexpr int CAPE_TEXTURE_WIDTH = 64;
constexpr int CAPE_TEXTURE_HEIGHT = 32;
/// Degrees the cape's lower edge swings out from the back.
constexpr float CAPE_TILT = 8;

/// The texture rect of one face on a 64 × 32 cape. Front is the outside, seen from behind
/// the player; back the side against the player's back.
PixelRect CapeFaceRect(Face face);

/// The cape's mesh in cape pixels: top edge on the x axis, hanging down to y = −16, the
/// outside (front) at z = 1 facing +z, away from a player model that faces −z. Tags
/// "cape.<face>".
std::shared_ptr<const engine::render3d::Mesh> CapeMesh();

/// Builds "CapeModel" under `parent`, beside a player model made by CreatePlayerModel
/// there: hung at that model's shoulders behind its back, the same scale, a MeshRenderer
/// (shown material, no texture yet) and a MeshCollider on the cape mesh.
engine::GameObject& CreateCapeModel(engine::GameObject& parent);

}  // namespace app::SkinMaker
