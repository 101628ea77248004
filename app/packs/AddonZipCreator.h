#pragma once
// Writes a behaviour pack archive (".mcpack") from one entity definition, its icon and
// the pack's name: built in R/MineCraftPacks/P, zipped to R/MineCraftPacks/P.mcpack.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class AddonZipCreator {
public:
    static constexpr const char* DIRECTORY_NAME_ROOT = "MineCraftPacks";

    struct HeaderJson {
        std::string Description;
        std::string Name;
        std::string Uuid;
        std::array<int, 3> Version{1, 0, 0};
        std::array<int, 3> MinEngineVersion{1, 15, 0};
        nlohmann::ordered_json ToJson() const;
    };
    struct ModuleJson {
        std::string Type = "data";
        std::string Uuid;
        std::array<int, 3> Version{1, 0, 0};
        nlohmann::ordered_json ToJson() const;
    };
    struct ManifestJson {
        int FormatVersion = 2;
        HeaderJson Header;
        std::vector<ModuleJson> Modules;
        nlohmann::ordered_json ToJson() const;
    };

    /// Returns the archive's full path under the running engine's data folder. Throws
    /// std::invalid_argument ("One or more passed params are incorrect", or a refused
    /// pack name) before anything is written.
    static std::string CreateAddonFile(const std::string& entityJson, const std::string& fullPathToPackIcon,
                                       const std::string& packName);
    /// The same under `root` (the persistent data folder R).
    static std::string CreateAddonFile(const std::string& entityJson, const std::string& fullPathToPackIcon,
                                       const std::string& packName, const std::filesystem::path& root);
    /// The same with the folder and archive named `fileName` (a plain file name) while the
    /// manifest's header name is `packName` as it stands.
    static std::string CreateAddonFile(const std::string& entityJson, const std::string& fullPathToPackIcon,
                                       const std::string& packName, const std::string& fileName,
                                       const std::filesystem::path& root);
    /// Writes "manifest.json" (two new UUIDs) into the folder, replacing an older one.
    static void CreateBManifestJson(const std::string& fileName, const std::string& pathToFileDirectory);
    /// Zips the folder into its parent + "/" + fileName + ".mcpack" unless that archive
    /// exists, then deletes the folder; returns the archive path in every case.
    static std::string ConvertToZipFile(const std::string& pathToDirectoryToZip, const std::string& fileName);

    static ManifestJson MakeManifest(const std::string& packName);
};

}  // namespace app
