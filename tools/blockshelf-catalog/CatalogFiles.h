#pragma once
// The names of the catalog's JSON files in the app folder, from the catalog.* settings the
// app reads (docs/configuration.md); where a setting is missing, the sample's names.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Configuration.h"

namespace catalog_tool {

struct CatalogFiles {
    std::string Content = "content.json";        // catalog.modsMapsSkinsTextureSeeds
    std::string Servers = "servers.json";        // catalog.servers
    std::string Wallpapers = "wallpapers.json";  // catalog.wallpapers
    std::string AddonMaker = "addonmaker.json";  // catalog.addonMakerContent
    std::string Names = "names.json";            // catalog.names

    /// Throws engine::ConfigurationError for a value that is not text or not a plain
    /// storage path.
    static CatalogFiles From(const engine::Configuration& config);
    /// The same, with `unset` giving the names the configuration leaves out.
    static CatalogFiles From(const engine::Configuration& config, const CatalogFiles& unset);
    /// The names a built folder's manifest (catalog.json) gives, else the defaults.
    static CatalogFiles OfBuiltFolder(const std::filesystem::path& folder);
    /// The five, in the order a publish uploads them (the content file, which names the
    /// most files, last).
    std::vector<std::string> All() const { return {Names, AddonMaker, Wallpapers, Servers, Content}; }
    /// The manifest the build writes beside them: the settings that name them.
    std::string ManifestJson() const;
};

/// Where the build writes its manifest (the catalog.* settings of this folder).
inline constexpr const char* MANIFEST_FILE = "catalog.json";

}  // namespace catalog_tool
