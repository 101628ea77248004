/*
 * Decides which download folders exist and creates the missing ones under the local root. The
 * names come from the configuration or the built-in list, and CreateLocalFolders tests each with
 * IsSafeRelativePath just before using it. Reading the configuration does not check the paths
 * themselves.
 */
#include "app/catalog/LocalFolders.h"

#include "app/catalog/Local.h"
#include "engine/core/Log.h"
#include "engine/io/Configuration.h"
#include "engine/io/Files.h"
#include "engine/io/ParseJson.h"

#include <nlohmann/json.hpp>

namespace app {

const std::vector<std::string>& DefaultFolderNames() {
    static const std::vector<std::string> names = {
        "mods/source",     "mods/images",     "maps/source", "maps/images",   "skins/source", "skins/icons",
        "textures/source", "textures/icons",  "seeds/icons", "servers/icons", "wallpapers",   "yourskins",
    };
    return names;
}

std::vector<std::string> FolderNamesFromConfiguration(const engine::Configuration& config) {
    static constexpr const char* KEY = "catalog.folders";
    std::optional<std::string> value = config.Find(KEY);
    if (!value) return DefaultFolderNames();
    nlohmann::json list = engine::ParseJsonOrDiscarded(*value);
    if (!list.is_array()) {
        engine::Log::Error("Configuration key {}: not a JSON array of folder names; the default folders are used", KEY);
        return DefaultFolderNames();
    }
    // An empty array, or one without any text element, gives an empty list and therefore no
    // folders. The defaults do not step in here.
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string()) names.push_back(list[i].get<std::string>());
        else engine::Log::Error("Configuration key {}: element {} is not text; left out", KEY, i);
    }
    return names;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses the path. In "maps/../x" the second part is
    // refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void CreateLocalFolders(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (!IsSafeRelativePath(name)) {
            engine::Log::Error("Local folder name '{}' is not a plain relative path; not created", name);
            continue;
        }
        // Local::Path() already ends with a slash, so the name is simply appended.
        std::string folder = Local::Path() + name;
        if (!engine::Files::DirectoryExists(folder)) engine::Files::CreateDirectory(folder);
    }
}

}  // namespace app
