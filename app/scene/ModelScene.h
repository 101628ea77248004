#pragma once
// "model": the skin model preview on its own, for trying the 3D view and screenshots.
namespace engine {
struct SceneContext;
}

namespace app {

void BuildModelScene(engine::SceneContext& context);

}  // namespace app
