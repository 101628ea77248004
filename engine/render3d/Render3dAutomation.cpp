/*
 * Answers the pick command by finding the 3D view under a screen point, casting a ray through it
 * and reporting the hit as JSON. FindViewAt chooses the view, and the view's own Raycast does the
 * geometry. Scene and view are looked up anew for each command, so the handler keeps nothing
 * between calls but the driver pointer.
 */
#include "engine/render3d/Render3dAutomation.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/ObjectPath.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/render3d/ModelView.h"
#include "engine/ui/RectTransform.h"

namespace engine::render3d {

ModelView* FindViewAt(GameObject& root, Vec2 screen) {
    ModelView* found = nullptr;
    for (ModelView* v : root.GetComponentsInChildren<ModelView>()) {
        auto* rt = v->Owner().GetComponent<ui::RectTransform>();
        // Later matches overwrite earlier ones, so of two overlapping live views the one listed
        // last is returned, and null when none holds the point.
        if (v->IsLive() && rt && rt->ScreenRect().Contains(screen)) found = v;
    }
    return found;
}

void RegisterRender3dAutomation(AutomationDriver& driver) {
    AutomationDriver* d = &driver;
    driver.RegisterCommand("pick", [d](const AutomationDriver::Json& c) {
        using Json = AutomationDriver::Json;
        if (!c.contains("x") || !c.contains("y") || !c["x"].is_number() || !c["y"].is_number())
            throw std::invalid_argument("pick needs numbers x and y");
        Vec2 p{c["x"].get<float>(), c["y"].get<float>()};
        ModelView* view = FindViewAt(d->GetRuntime().GetScene().Root(), p);
        // Without a view the path is null, while a view whose ray misses still reports its path,
        // so a caller can tell the two apart.
        if (!view) return Json{{"hit", false}, {"view", nullptr}};
        Json answer{{"view", ObjectPath::Of(view->Owner())}};
        auto hit = view->Raycast(p);
        if (!hit || !hit->Object) {
            answer["hit"] = false;
            return answer;
        }
        GameObject& o = *hit->Object;
        answer["hit"] = true;
        answer["object"] = ObjectPath::Of(o);
        answer["triangle"] = hit->Triangle;
        answer["tag"] = hit->Collider->GetMesh()->TagName(hit->Tag);
        answer["u"] = hit->TextureCoord.x;
        answer["v"] = hit->TextureCoord.y;
        answer["distance"] = hit->Distance;
        // The pixel of the texture shown on the hit object, as the editor maps it.
        if (auto* r = o.GetComponent<MeshRenderer>(); r && r->SharedMaterial())
            if (Texture* t = r->SharedMaterial()->MainTexture().Get()) {
                // The casts drop the fraction: u 0.3 on a texture 64 pixels wide is 19.2 and gives
                // column 19.
                answer["pixel"] = {static_cast<int>(hit->TextureCoord.x * t->Width()), static_cast<int>(hit->TextureCoord.y * t->Height())};
                answer["textureSize"] = {t->Width(), t->Height()};
            }
        return answer;
    });
}

}  // namespace engine::render3d
