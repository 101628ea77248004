#pragma once
// The product's scene: the root canvas with its panels, the main menu, the start-up
// loading screen, the click blocker, the busy indicator, and the catalog's controllers.
namespace engine {
struct SceneContext;
}

namespace app {

void BuildAppScene(engine::SceneContext& context);

}  // namespace app
