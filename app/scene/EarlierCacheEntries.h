#pragma once
// What an earlier version kept in the data folder that belongs in the cache folder now:
// the catalog's JSON files and download folders. The saved skins stay: they are the
// user's own.
#include <string>
#include <vector>

namespace engine {
class Configuration;
}

namespace app::scene {

/// The catalog's JSON paths and its download folders (catalog.folders) without the saved
/// skins' folder. A catalog key of the wrong type is left out (the scene reports it).
std::vector<std::string> EarlierCacheEntries(const engine::Configuration& config);

}  // namespace app::scene
