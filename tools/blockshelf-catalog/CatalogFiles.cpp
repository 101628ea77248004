/*
 * Settles which JSON files make up a catalog and writes that choice down as a manifest. Names come
 * from configuration keys laid over a set of fallbacks, and OfBuiltFolder reads back the manifest
 * that ManifestJson describes, so both must use the same keys.
 */
#include "tools/blockshelf-catalog/CatalogFiles.h"

#include <nlohmann/json.hpp>

#include "app/remote/StoragePath.h"

namespace catalog_tool {

// A folder without a manifest is no error and gives the default names. A manifest that is there
// goes through From, so a bad path in it throws.
CatalogFiles CatalogFiles::OfBuiltFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / MANIFEST_FILE, ec)) return {};
    return From(engine::Configuration::Load(folder / MANIFEST_FILE, true));
}

CatalogFiles CatalogFiles::From(const engine::Configuration& config) { return From(config, CatalogFiles()); }

CatalogFiles CatalogFiles::From(const engine::Configuration& config, const CatalogFiles& unset) {
    CatalogFiles files = unset;
    auto take = [&](const char* key, std::string& name) {
        // The current name is passed as the fallback, so a key that is not set keeps the name from
        // unset. The path test then covers fallbacks as well as configured values.
        name = config.GetString(key, name);
        if (!app::StoragePath::IsSafeRelative(name))
            throw engine::ConfigurationError(std::string("Configuration key '") + key + "' must be a storage-relative path");
    };
    take("catalog.modsMapsSkinsTextureSeeds", files.Content);
    take("catalog.servers", files.Servers);
    take("catalog.wallpapers", files.Wallpapers);
    take("catalog.addonMakerContent", files.AddonMaker);
    take("catalog.names", files.Names);
    return files;
}

std::string CatalogFiles::ManifestJson() const {
    // The craft guide and seeds names are fixed here, as CatalogFiles has no field for them. The
    // ordered type keeps the keys in the order written.
    nlohmann::ordered_json manifest = {{"catalog.modsMapsSkinsTextureSeeds", Content},
                                       {"catalog.servers", Servers},
                                       {"catalog.craftGuide", "craftguide.json"},
                                       {"catalog.wallpapers", Wallpapers},
                                       {"catalog.addonMakerContent", AddonMaker},
                                       {"catalog.seeds", "seeds.json"},
                                       {"catalog.names", Names}};
    return manifest.dump(2);
}

}  // namespace catalog_tool
