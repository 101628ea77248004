#pragma once
// The list probe: the cards of the list screen and of the recommendation strip, the
// list routine, the item of the detail page with what the page shows, and the textures.
#include <nlohmann/json_fwd.hpp>

namespace app {

class PanelsAndBtns;
class SceneController;

nlohmann::json ListProbe(const SceneController& controller, const PanelsAndBtns* navigation);

}  // namespace app
