#pragma once
// One card as the list probe reports it: where it is, what it shows and its state.
#include <nlohmann/json_fwd.hpp>

namespace app {

class ModAllData;

/// path (object path), UrlPathSource, Name, IsNew, IsFavorites, isOn (the heart's state,
/// null without one), IsShowedOnScreen, IconLoaded, texture (name or null).
nlohmann::json CardProbe(const ModAllData& card);

}  // namespace app
