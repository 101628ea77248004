#pragma once
// The small banner of a list screen while the catalog is offline: a "Message" that says
// since when, and a "BtnRetry" that asks for the catalog again.
namespace engine {
class GameObject;
}

namespace app {

class SceneController;

/// Builds "OfflineBanner" (hidden) along the bottom of `panel` and hands it to the controller.
void BuildOfflineBanner(engine::GameObject& panel, SceneController& controller);

}  // namespace app
