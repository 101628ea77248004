#pragma once
// The user's named folders (pictures, downloads, desktop) by the XDG user-dirs rules:
// $XDG_<NAME>_DIR when absolute, else the entry of $XDG_CONFIG_HOME/user-dirs.dirs
// ("$HOME/..." expanded), else the given folder under the home folder.
#include <filesystem>
#include <string_view>

namespace engine {

class XdgUserDirs {
public:
    /// `name`: "PICTURES", "DOWNLOAD", "DESKTOP"...; `fallback`: under the home folder.
    static std::filesystem::path Folder(std::string_view name, std::string_view fallback);
};

}  // namespace engine
