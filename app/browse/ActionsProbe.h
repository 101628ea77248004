#pragma once
// The item actions' state as the automation's "actions" probe reports it.
#include <nlohmann/json_fwd.hpp>

namespace app {

class PanelsAndBtns;

nlohmann::json ActionsProbe(const PanelsAndBtns& nav);

}  // namespace app
