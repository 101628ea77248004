#pragma once
// What the detail page's actions tell the user when they fail, and what to do about it.
#include <string>

namespace app {

struct ActionToasts {
    /// A download that failed (no connection, timeout, a server error, cut short).
    static std::string DownloadFailed(const std::string& itemName);
    /// A downloaded file that is not what the item should be.
    static std::string DownloadDamaged(const std::string& itemName);
    static constexpr const char* SKIN_NOT_INSTALLED =
        "The skin could not be installed. Free some storage space, then press Install again.";
    static constexpr const char* SKIN_NOT_SAVED =
        "This skin could not be saved. Free some storage space, then press Export again.";
    static constexpr const char* WALLPAPER_NOT_READY =
        "This wallpaper is not downloaded yet. Wait until its picture shows, then try again.";
    static constexpr const char* WALLPAPER_NOT_SAVED =
        "The wallpaper could not be saved. Free some storage space, then try again.";
};

}  // namespace app
