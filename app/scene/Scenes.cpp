#include "app/scene/Scenes.h"

#include "app/scene/DemoScene.h"
#include "engine/host/SceneRegistry.h"

namespace app {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Register("demo", BuildDemoScene);
}

}  // namespace app
