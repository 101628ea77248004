#pragma once
// The start-up click blocker's failure message: shown when the content file could not be
// fetched, with a "Retry" button that asks for the catalog again (only when tapped).
namespace engine {
class GameObject;
}

namespace app {

class SceneController;

/// Builds "CatalogRetry" (hidden) with its "Message" and "BtnRetry" under the blocker and
/// hands both to the controller's scene references.
void BuildCatalogRetry(engine::GameObject& blocker, SceneController& controller);

}  // namespace app
