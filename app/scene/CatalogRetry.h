#pragma once
// The start-up click blocker's failure message: shown when the content file could not be
// fetched and none is kept, with a "Retry" button that asks for the catalog again (only
// when tapped) and "Continue offline", which lifts the blocker for what needs no catalog.
namespace engine {
class GameObject;
}

namespace app {

class SceneController;

/// Builds "CatalogRetry" (hidden) with its "Message", "BtnRetry" and "BtnContinue" under
/// the blocker and hands them to the controller's scene references.
void BuildCatalogRetry(engine::GameObject& blocker, SceneController& controller);

}  // namespace app
