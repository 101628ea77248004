#pragma once
// A plain drawing screen for the saved skins until the full skin editor takes its
// place: the model preview, the name field, save and cancel, and the hooks wired to
// them. Automation can set pixels of the edited skin ("paintskin"), as painting would.
namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace app {

class SavedSkinsController;

/// Builds "SkinDraw" (hidden) under `parent` and fills the controller's hooks.
void BuildSkinDrawStandIn(engine::GameObject& parent, SavedSkinsController& controller, engine::SceneContext* context);

}  // namespace app
