#pragma once
// Writes the sample catalog's app folder: the five JSON files, card and detail images as
// ready-texture files, skins, wallpapers, pack files and the addon maker's mob files.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace catalog_gen {

struct GeneratorOptions {
    std::filesystem::path Out;
    uint64_t Seed = 1;
    int Large = 0;            // items in content-large.json; 0 writes none
    bool SampleFiles = true;  // false: only the large content file (and the manifest)
};

class CatalogGenerator {
public:
    /// Writes everything and returns the manifest (also written as catalog.json): the
    /// remote names of the JSON files under the configuration keys that name them.
    static nlohmann::ordered_json Generate(const GeneratorOptions& options);
    /// The content JSON of `items` items in subgroups of varied sizes, for benchmarks.
    static std::string LargeContent(uint64_t seed, int items);
    /// The same sample as a publisher's source folder (docs/publishing.md): building it
    /// gives the files Generate writes, byte for byte.
    static void GenerateSource(const std::filesystem::path& source, uint64_t seed);
    /// A source folder of `items` items with one picture each, for the build's scale figure.
    static void GenerateLargeSource(const std::filesystem::path& source, uint64_t seed, int items);
};

}  // namespace catalog_gen
