#pragma once
// Builds the servers page (card list, description panel) into a panel's content and gives
// ServersController its templates and references; registers the "servers" probe.
namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace engine::ui {
class Button;
class ScrollRect;
}  // namespace engine::ui

namespace app {

class ServersController;

/// What the navigation reaches on the page: its back button hides the description.
struct ServersScreen {
    engine::ui::ScrollRect* List = nullptr;
    engine::GameObject* Description = nullptr;
    engine::ui::Button* BtnBackServers = nullptr;
};

ServersScreen BuildServersContent(engine::GameObject& content, engine::SceneContext& context, ServersController& controller);

}  // namespace app
