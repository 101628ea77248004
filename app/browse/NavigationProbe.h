#pragma once
// The navigation's state as the automation's "navigation" probe reports it.
#include <nlohmann/json_fwd.hpp>

namespace app {

class PanelsAndBtns;

nlohmann::json NavigationProbe(const PanelsAndBtns& nav);

}  // namespace app
