#pragma once
// The wallpapers file -> WallpapersContent -> wallpaper items in the catalog.
#include "app/catalog/WallpapersContent.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace app {

class Catalog;

class WallpapersParser {
public:
    /// Throws ContentError for an unreadable file, bad JSON, an empty file, null, a root
    /// that is not an object, or a "Wallpaper" member that is null or not an array. An entry
    /// that is not an object, or whose image path is not text, is left out with a logged error.
    static WallpapersContent ReadFile(const std::filesystem::path& file);
    static WallpapersContent ReadText(std::string_view text, const std::string& fileName);

    /// Appends one wallpaper item per entry to WallpapersList (favourite read under the
    /// image path), then all of WallpapersList to the current AllObjList. An entry with
    /// no image path is skipped with a warning. Returns the number of items made.
    static size_t AddToCatalog(const WallpapersContent& content, Catalog& catalog, const engine::SettingsStore& settings);
};

}  // namespace app
