#pragma once
// TEMPORARY until the navigation lands: opens the servers, commands, nicknames and help
// panels from their menu group buttons, and BtnMenu back to the menu. Remove at merge.
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

struct InterimPage {
    int GroupId;
    int PanelIndex;
    std::function<void()> OnOpen;  // what the navigation calls when it opens the page
};

/// A "Content" child of the panel under its title, as the navigation's panels will have.
engine::GameObject& InterimContent(engine::GameObject& panels, int panelIndex);

void WireInterimPanelOpening(engine::GameObject& panels, engine::GameObject& btnMenu, std::vector<InterimPage> pages);

}  // namespace app
