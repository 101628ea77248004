#pragma once
// The "addons" automation probe: the mob list and its files, the subgroup and cards
// shown, the edit screen and the pop-up.
#include <nlohmann/json_fwd.hpp>

namespace app {

class AddonsScreenController;

nlohmann::json AddonsProbe(const AddonsScreenController& controller);

}  // namespace app
