#include "app/scene/InterimPanelOpening.h"

#include "app/scene/SceneValues.h"
#include "app/scene/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace app {

engine::GameObject& InterimContent(engine::GameObject& panel) {
    engine::GameObject& content = engine::ui::CreateStretched(panel, "Content");
    content.GetComponent<engine::ui::RectTransform>()->Stretch({0, 0}, {0, -theme::space::TITLE_BAR_HEIGHT});
    return content;
}

void WireInterimPanelOpening(engine::GameObject& panels) {
    engine::GameObject* menu = panels.FindChild(scene::PANEL_NAMES[scene::MENU_PANEL]);
    engine::GameObject* addons = panels.FindChild(scene::PANEL_NAMES[3]);
    engine::GameObject* groups = menu ? menu->FindChild("Groups") : nullptr;
    engine::GameObject* button = groups ? groups->FindChild("BtnGroup9") : nullptr;
    if (!button || !addons) return;
    engine::Ref<engine::GameObject> menuRef(menu), addonsRef(addons);
    button->GetComponent<engine::ui::Button>()->AddListener([menuRef, addonsRef] {
        if (menuRef) menuRef->SetActive(false);
        if (addonsRef) addonsRef->SetActive(true);
    });
}

}  // namespace app
