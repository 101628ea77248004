#pragma once
// The addon maker's mob list file, parsed as far as the addon maker screen needs it:
// each mob's file base name and display name, in file order.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct MobModel {
    std::string InternalName;                // "w1vekrf2": base name of the mob's files
    std::optional<std::string> DisplayName;  // "w1vekrd4"
};

struct AddonMakerContent {
    std::vector<MobModel> ListOfMobModel;  // "w1vekr_list"

    /// Throws ContentError for bad JSON, an empty file, null, a root that is not an
    /// object or a list that is null or not an array of objects. A mob whose internal name
    /// is missing or not a single plain file name is left out with a logged error: that
    /// name becomes a file path.
    static AddonMakerContent FromJson(std::string_view text, const std::string& fileName = "addon maker list");
    static AddonMakerContent ReadFile(const std::filesystem::path& file);
};

}  // namespace app
