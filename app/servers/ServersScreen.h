#pragma once
// Builds the servers page (card list, description panel) into a panel's content and gives
// ServersController its templates and references; registers the "servers" probe.
namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace app {

class ServersController;

void BuildServersContent(engine::GameObject& content, engine::SceneContext& context, ServersController& controller);

}  // namespace app
