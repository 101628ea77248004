/*
 * Gathers the configured JSON paths and download folders into one sorted list in which each entry
 * appears once. Empty JSON paths and the saved skins' folder are left out.
 */
#include "app/scene/EarlierCacheEntries.h"

#include "app/catalog/LocalFolders.h"
#include "app/scene/SceneValues.h"
#include "app/yourskins/YourSkinsStore.h"
#include "engine/io/Configuration.h"

#include <algorithm>

namespace app::scene {

std::vector<std::string> EarlierCacheEntries(const engine::Configuration& config) {
    std::vector<std::string> entries;
    try {
        // If this throws, no path has been added yet, and the folders below are still collected.
        const NamesJson names = NamesJsonFromConfiguration(config);
        for (const std::string* path : {&names.modsMapsSkinsTextureSeeds, &names.servers, &names.craftGuide,
                                        &names.wallpapers, &names.addonMakerContent, &names.seeds, &names.names})
            if (!path->empty()) entries.push_back(*path);
    } catch (const engine::ConfigurationError&) {
    }
    for (std::string& folder : FolderNamesForExists(config))
        if (folder != YourSkinsStore::FOLDER) entries.push_back(std::move(folder));
    // std::unique drops only equal neighbours, so sorting has to come first: b, a, b becomes a, b,
    // b and then a, b.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

}  // namespace app::scene
