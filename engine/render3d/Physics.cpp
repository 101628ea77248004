/*
 * Asks each live collider under a root for its hit and keeps the closest.
 */
#include "engine/render3d/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/render3d/MeshCollider.h"

namespace engine::render3d {

std::optional<RaycastHit> Raycast(const GameObject& root, const Ray& ray) {
    std::optional<RaycastHit> best;
    for (MeshCollider* c : root.GetComponentsInChildren<MeshCollider>()) {
        if (!c->IsLive()) continue;
        auto hit = c->Raycast(ray);
        // Distances compare directly because every collider gets the same ray; ties keep the
        // earlier one.
        if (hit && (!best || hit->Distance < best->Distance)) best = hit;
    }
    return best;
}

}  // namespace engine::render3d
