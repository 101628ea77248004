/*
 * Lets a script inspect the skin editor and deliver a right click at a chosen point. The probe
 * reaches the editor through a Ref and throws once it is gone; the click goes through
 * SecondaryClick, whose handler the skin maker screen sets.
 */
#include "app/scene/SkinMakerAutomation.h"

#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinMakerProbe.h"
#include "engine/host/AutomationArgs.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SecondaryClick.h"

#include <stdexcept>

namespace app::scene {

void RegisterSkinMakerAutomation(engine::AutomationDriver& driver, SkinMaker::PanelSkinMakerController* editor) {
    // Without an editor neither name is registered, the right click included.
    if (!editor) return;
    engine::Ref<SkinMaker::PanelSkinMakerController> ref(editor);
    // What the right mouse button does at a screen point.
    driver.RegisterCommand("rightclick", [](const nlohmann::json& c) {
        const engine::Vec2 p{static_cast<float>(engine::automation_args::Number(c, "x", -1e6, 1e6)),
                             static_cast<float>(engine::automation_args::Number(c, "y", -1e6, 1e6))};
        return nlohmann::json{{"taken", engine::SecondaryClick::Deliver(p)}};
    });
    driver.RegisterProbe("skinmaker", [ref](const nlohmann::json& request) {
        auto* e = ref.Get();
        if (!e) throw std::runtime_error("the skin maker is gone");
        std::optional<SkinMaker::ProbePixel> pixel;
        // One coordinate is enough to ask for a pixel, and both are then read, each within 0 to
        // 16383. With neither, the probe gets an empty pixel.
        if (request.contains("x") || request.contains("y")) {
            constexpr int MAX_SIDE = 16384;
            pixel = SkinMaker::ProbePixel{static_cast<int>(engine::automation_args::Integer(request, "x", 0, MAX_SIDE - 1)),
                                          static_cast<int>(engine::automation_args::Integer(request, "y", 0, MAX_SIDE - 1))};
        }
        return nlohmann::json{{"skinmaker", SkinMaker::SkinMakerProbe(*e, pixel)}};
    });
}

}  // namespace app::scene
