#pragma once
// The addon maker's files on demand: each mob's entity definition and picture, fetched
// from the storage service under "AddonMaker/" and kept under the data folder's
// "AddonMaker/". A mob's internal name becomes a file name: only plain names are used.
#include "engine/async/Task.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace app {

struct MobModel;

class AddonMakerDownload {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr const char* DomainPath = "AddonMaker/";
    static constexpr const char* EntitiesFolder = "entities/";
    static constexpr const char* ImagesFolder = "images/";
    static constexpr const char* JsonExt = ".json";
    static constexpr const char* PngExt = ".png";

    /// The data folder + "/AddonMaker/".
    static std::string LocalFolderAddons();
    /// "entities/" + name + ".json" and "images/" + name + ".png"; std::invalid_argument
    /// when the name is not a single plain file name.
    static std::string EntityRelativePath(const std::string& mobName);
    static std::string ImageRelativePath(const std::string& mobName);

    static void SaveMobJson(const std::string& mobName, const std::string& mobJson);
    /// Throws IoError when the mob has no local entity file.
    static std::string GetLocalMobJson(const std::string& mobName);
    static bool HasLocalMobJson(const std::string& mobName);

    /// DomainPath + the path; none (after two error lines) when the fetch fails.
    static engine::Task<std::optional<std::string>> DownloadJson(std::string jsonRelativePath);
    /// As DownloadJson; on success the bytes are also stored under LocalFolderAddons.
    static engine::Task<std::optional<Bytes>> DownloadImage(std::string imageRelativePath);
    /// Replaces the local entity file with the service's copy; false (file untouched)
    /// when the fetch fails.
    static engine::Task<bool> ReDownloadMobJson(std::string mobName);
    /// The picture's bytes; the task fails when the fetch does.
    static engine::Task<Bytes> DownloadMobImage(std::string mobName);
    /// The mob's picture: the one loaded earlier this run, else fetched and decoded. The
    /// mob must outlive the task (the list lives for the run).
    static engine::Task<engine::Ref<engine::Texture>> GetImage(MobModel& mob);

    static bool IsPlainName(const std::string& name);
};

}  // namespace app
