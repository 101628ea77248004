#pragma once
// The `textures` member of the list probe: the cache's keys, and the count and bytes of
// every live texture in the registry (cached or not).
#include <nlohmann/json_fwd.hpp>

namespace app {

nlohmann::json TexturesProbe();

}  // namespace app
