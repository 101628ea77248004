#pragma once
// The user's base folders by the XDG rules, in one place: $XDG_DATA_HOME, $XDG_CONFIG_HOME
// and $XDG_CACHE_HOME when they hold an absolute path, else the defaults under the home
// folder. A relative value is ignored with a logged warning, as the rules ask.
#include <filesystem>

namespace engine {

class XdgDirs {
public:
    /// $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path DataHome();
    /// $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path ConfigHome();
    /// $XDG_CACHE_HOME, else ~/.cache.
    static std::filesystem::path CacheHome();
    /// $HOME when absolute, else the account's home folder, else the root folder.
    static std::filesystem::path Home();

private:
    static std::filesystem::path FromEnvironment(const char* variable, const char* fallbackUnderHome);
};

}  // namespace engine
