#pragma once
// Builds the saved-skins list screen into the skin maker panel's content: a child
// "SavedSkins" holding the grid of skin cards ("List"), the add button, the
// name-not-valid message, the option panel and the three question dialogs, wired to
// one SavedSkinsController; registers the "yourskins" probe when automated.
namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace app {

class SavedSkinsController;

SavedSkinsController& BuildSavedSkinsContent(engine::GameObject& parent, engine::SceneContext* context);

}  // namespace app
