#pragma once
// Turns one skin image into a skin pack archive (".mcpack") the game imports:
// manifest, skins list, language file and the image, built in R/Packs/N and zipped.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class FileZipCreator {
public:
    static constexpr const char* DIRECTORY_NAME_ROOT = "Packs";
    static constexpr const char* DIRECTORY_NAME_TEXTS = "texts";
    static constexpr const char* FILE_NAME_LOCALIZATION = "en_US.lang";
    static constexpr const char* FILE_NAME_MANIFEST = "manifest.json";
    static constexpr const char* FILE_NAME_SKINS = "skins.json";

    struct HeaderJson {
        std::string Name;
        std::string Uuid;
        std::array<int, 3> Version{1, 0, 0};
        nlohmann::ordered_json ToJson() const;
    };
    struct ModuleJson {
        std::string Type = "skin_pack";
        std::string Uuid;
        std::array<int, 3> Version{1, 0, 0};
        nlohmann::ordered_json ToJson() const;
    };
    struct ManifestJson {
        int FormatVersion = 1;
        HeaderJson Header;
        std::vector<ModuleJson> Modules;
        nlohmann::ordered_json ToJson() const;
    };
    struct SkinJson {
        std::string LocalizationName = "current";
        std::string Geometry;
        std::string Texture;
        std::string Type = "free";
        nlohmann::ordered_json ToJson() const;
    };
    struct SkinsJson {
        std::vector<SkinJson> Skins;
        std::string SerializeName;
        std::string LocalizationName;
        nlohmann::ordered_json ToJson() const;
    };

    /// Builds under the running engine's data folder.
    FileZipCreator();
    /// Builds under `root` (the persistent data folder R).
    explicit FileZipCreator(std::filesystem::path root);

    /// Returns the archive's full path, R/Packs/ + N + N + ".mcpack". Throws
    /// std::invalid_argument, before touching any file, when N or I is not a plain name.
    std::string CreateSkinFile(const std::string& pathToFile, const std::string& filePackName, const std::string& imageName);
    /// Zips the work folder into its path + fileName + ".mcpack" unless that archive
    /// exists, then deletes the folder; returns the archive path.
    std::string ConvertToZipFile(const std::string& pathTopDirectory, const std::string& fileName);
    /// Deletes a folder tree; a symbolic link inside is removed, never followed.
    void DeleteDirectory(const std::string& pathToDirectory);

    static ManifestJson MakeManifest(const std::string& packName);
    static SkinsJson MakeSkins(const std::string& packName, const std::string& imageName);
    static std::string MakeLocalization(const std::string& packName);

private:
    std::filesystem::path _root;
};

}  // namespace app
