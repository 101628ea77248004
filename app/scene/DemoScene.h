#pragma once
// A small scene of spinning and blinking objects that exercises the runtime.
namespace engine {
struct SceneContext;
}

namespace app {

void BuildDemoScene(engine::SceneContext& context);

}  // namespace app
