/*
 * Maps each scene name to the function that builds it, so a scene is chosen by its string.
 */
#include "app/scene/Scenes.h"

#include "app/scene/AppScene.h"
#include "app/scene/CardsScene.h"
#include "app/scene/DemoScene.h"
#include "app/scene/ModelScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/WidgetsScene.h"

namespace app {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Register("app", BuildAppScene);
    registry.Register("demo", BuildDemoScene);
    registry.Register("model", BuildModelScene);
    registry.Register("cards", BuildCardsScene);
    // The widgets builder takes a root object rather than a SceneContext, so this lambda fetches
    // the root from the runtime's scene.
    registry.Register("widgets", [](engine::SceneContext& c) { engine::ui::BuildWidgetsScene(c.runtime.GetScene().Root()); });
}

}  // namespace app
