/*
 * Tracks the paths being loaded as a list without duplicates: marking a path twice stores it once,
 * and clearing an unmarked path changes nothing.
 */
#include "app/catalog/ModContentData.h"

#include <algorithm>

namespace app {

bool ModContentData::GetLoadingState(const std::string& path) const {
    return std::find(_loadingNow.begin(), _loadingNow.end(), path) != _loadingNow.end();
}

void ModContentData::SetLoadingState(const std::string& path, bool on) {
    auto it = std::find(_loadingNow.begin(), _loadingNow.end(), path);
    if (on && it == _loadingNow.end()) _loadingNow.push_back(path);
    if (!on && it != _loadingNow.end()) _loadingNow.erase(it);
}

}  // namespace app
