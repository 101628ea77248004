#pragma once
// Builds the addon maker into a panel's content: the addons screen (tabs and cards), the
// edit screen and the option pop-up, wired to one AddonsScreenController; registers the
// "addons" probe when automated.
namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace app {

class AddonsScreenController;

AddonsScreenController& BuildAddonsContent(engine::GameObject& content, engine::SceneContext& context);

}  // namespace app
