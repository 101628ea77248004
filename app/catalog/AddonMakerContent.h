#pragma once
// The addon maker's mob list file, parsed as far as the addon maker screen needs it:
// each mob's file base name and display name, in file order.
#include "engine/core/Ref.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace app {

/// How far a mob's file on demand has come this run (for the screen and automation).
enum class MobFileState { None, Loading, Ready, Failed };

struct MobModel {
    static constexpr const char* FAVORITE_KEY_PREFIX = "MobModelIsInFavorites";

    std::string InternalName;                // "w1vekrf2": base name of the mob's files
    std::optional<std::string> DisplayName;  // "w1vekrd4"

    /// The picture once loaded; kept for the rest of the run.
    engine::Ref<engine::Texture> loadedImageTexture;
    MobFileState EntityState = MobFileState::None;
    MobFileState ImageState = MobFileState::None;

    /// Stored in the settings store as 1 or 0 under FAVORITE_KEY_PREFIX + InternalName.
    bool IsFavorite() const;
    void SetIsFavorite(bool on);
};

struct AddonMakerContent {
    static constexpr size_t NEW_MOB_COUNT = 7;

    std::vector<MobModel> ListOfMobModel;  // "w1vekr_list"

    /// The first NEW_MOB_COUNT mobs (all when there are fewer).
    std::vector<MobModel*> ListOfNewMobModel();
    /// The favourite mobs, in list order.
    std::vector<MobModel*> ListOfFavoriteMobModel();

    /// Throws ContentError for bad JSON, an empty file, null, a root that is not an
    /// object or a list that is null or not an array. An entry that is not an object, and
    /// a mob whose internal name is missing or not a single plain file name
    /// (IsPlainFileName: that name becomes a file path), is left out with a logged error.
    static AddonMakerContent FromJson(std::string_view text, const std::string& fileName = "addon maker list");
    static AddonMakerContent ReadFile(const std::filesystem::path& file);
};

}  // namespace app
