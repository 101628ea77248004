#pragma once
// Temporary, until the app's navigation lands: opens the addon maker's panel from the
// menu's group button and gives it a content area under its title. Remove at merge.
namespace engine {
class GameObject;
}

namespace app {

/// A "Content" child stretched under the panel's title band.
engine::GameObject& InterimContent(engine::GameObject& panel);
/// BtnGroup9 on the menu shows the addons panel and hides the menu.
void WireInterimPanelOpening(engine::GameObject& panels);

}  // namespace app
