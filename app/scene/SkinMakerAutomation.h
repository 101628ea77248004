#pragma once
// The skin maker's automation: the "skinmaker" probe, with its pixel form.
namespace engine {
class AutomationDriver;
}
namespace app::SkinMaker {
class PanelSkinMakerController;
}

namespace app::scene {

void RegisterSkinMakerAutomation(engine::AutomationDriver& driver, SkinMaker::PanelSkinMakerController* editor);

}  // namespace app::scene
