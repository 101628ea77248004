/*
 * Makes the menu's group buttons switch between panels by activating one panel and deactivating
 * the others. The menu button leads back to the menu panel and is hidden while that panel is
 * shown.
 */
#include "app/scene/InterimPanelOpening.h"

#include <string>

#include "app/scene/SceneValues.h"
#include "app/scene/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace app {

// The content starts 60 units below the title bar and reaches the panel's other edges. The index
// must be a valid one and its panel must exist, since neither is checked.
engine::GameObject& InterimContent(engine::GameObject& panels, int panelIndex) {
    engine::GameObject& panel = *panels.FindChild(scene::PANEL_NAMES[panelIndex]);
    engine::GameObject& content = engine::ui::CreateStretched(panel, "Content");
    content.GetComponent<engine::ui::RectTransform>()->Stretch({0, 0}, {0, -theme::space::TITLE_BAR_HEIGHT - 60});
    return content;
}

void WireInterimPanelOpening(engine::GameObject& panels, engine::GameObject& btnMenu, std::vector<InterimPage> pages) {
    engine::Ref<engine::GameObject> panelsRef(&panels), menuRef(&btnMenu);
    engine::GameObject& menuPanel = *panels.FindChild(scene::PANEL_NAMES[scene::MENU_PANEL]);
    engine::GameObject& groups = *menuPanel.FindChild("Groups");
    for (const InterimPage& page : pages) {
        // A page with GroupId 3 is opened by "BtnGroup3"; a page whose button does not exist is
        // skipped.
        engine::GameObject* button = groups.FindChild("BtnGroup" + std::to_string(page.GroupId));
        if (!button) continue;
        // The page is captured by copy, because the vector is gone once this function has
        // returned.
        button->GetComponent<engine::ui::Button>()->AddListener([panelsRef, menuRef, page] {
            for (int i = 0; i < scene::PANEL_COUNT; ++i)
                panelsRef->FindChild(scene::PANEL_NAMES[i])->SetActive(i == page.PanelIndex);
            menuRef->SetActive(true);
            // Runs last, so the callback finds its panel already active.
            if (page.OnOpen) page.OnOpen();
        });
    }
    btnMenu.GetComponent<engine::ui::Button>()->AddListener([panelsRef, menuRef] {
        for (int i = 0; i < scene::PANEL_COUNT; ++i)
            panelsRef->FindChild(scene::PANEL_NAMES[i])->SetActive(i == scene::MENU_PANEL);
        menuRef->SetActive(false);
    });
}

}  // namespace app
