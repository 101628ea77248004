#pragma once
// The 3D automation command: {"cmd":"pick","x":X,"y":Y} casts a ray through a UI
// screen point of a 3D view and answers what it hits (docs/automation.md).
#include <optional>

#include "engine/core/Math.h"
#include "engine/render3d/Ray.h"

namespace engine {
class AutomationDriver;
class GameObject;
}

namespace engine::render3d {

class ModelView;

/// The top-most live view (last in drawing order) under `root` that holds the point.
ModelView* FindViewAt(GameObject& root, Vec2 screen);

void RegisterRender3dAutomation(AutomationDriver& driver);

}  // namespace engine::render3d
