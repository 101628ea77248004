#pragma once
// The wallpapers file: a list of image paths, one wallpaper item each.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Hilist {
    std::optional<std::string> IconUrlPath;  // "o1a0ht3"
};

struct WallpapersContent {
    std::vector<Hilist> WallpapersList;  // "Wallpaper"
};

}  // namespace app
