#pragma once
// The widgets scene on a headless runtime, driven through the automation driver's JSON
// lines as a test client would send them.
#include <nlohmann/json.hpp>

#include "engine/host/AutomationDriver.h"
#include "engine/host/window/UiAutomation.h"
#include "engine/ui/WidgetsScene.h"
#include "tests/ui/UiTestRuntime.h"

namespace ui_test {

struct DrivenWidgets {
    UiRuntime Rt{540, 960};
    engine::AutomationDriver Driver{*Rt.Runtime, *Rt.Host};
    DrivenWidgets() {
        engine::RegisterUiAutomation(Driver);
        engine::ui::BuildWidgetsScene(Rt.Root());
        Rt.Frames(2);
    }
    nlohmann::json Send(const nlohmann::json& cmd) { return nlohmann::json::parse(Driver.HandleLine(cmd.dump())); }
};

}  // namespace ui_test
