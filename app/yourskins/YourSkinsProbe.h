#pragma once
// The "yourskins" automation probe: the saved skins' records in list order, the cards
// shown (with their object paths), the name check, the dialog shown, the painting
// block flag and the add button.
#include <nlohmann/json_fwd.hpp>

namespace app {

class SavedSkinsController;

nlohmann::json YourSkinsProbe(const SavedSkinsController& controller);

}  // namespace app
