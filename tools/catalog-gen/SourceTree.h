#pragma once
// Lays the sample out as a publisher's source folder: the catalog documents plus the
// files they name (pictures as PNG), turned into item folders with their metadata.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace catalog_gen {

/// App-folder path -> bytes (pictures that become ready textures are PNG here).
using CapturedFiles = std::map<std::string, std::vector<uint8_t>>;

struct SampleDocuments {
    nlohmann::ordered_json Content, Servers, Wallpapers, AddonMaker, Names;
};

class SourceTree {
public:
    static void Write(const std::filesystem::path& source, const SampleDocuments& documents, const CapturedFiles& files);
};

}  // namespace catalog_gen
