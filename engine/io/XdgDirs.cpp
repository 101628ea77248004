/*
 * Resolves base folders from environment variables, accepting absolute values only and falling
 * back to paths under the home folder, so callers get an absolute path.
 */
#include "engine/io/XdgDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path XdgDirs::Home() {
    if (const char* home = std::getenv("HOME"); home && *home && std::filesystem::path(home).is_absolute()) return home;
    // Covers a process started without a usable HOME. The returned path copies pw_dir, whose
    // storage a later getpwuid call may overwrite.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir &&
                                                      std::filesystem::path(entry->pw_dir).is_absolute())
        return entry->pw_dir;
    return "/";
}

std::filesystem::path XdgDirs::FromEnvironment(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && *value) {
        if (std::filesystem::path(value).is_absolute()) return value;
        Log::Warning("{} is not an absolute path ('{}'); ignored, as the XDG rules say", variable, value);
    }
    // An unset or empty variable gets here without a warning; with HOME=/home/a the config folder
    // is /home/a/.config.
    return Home() / fallbackUnderHome;
}

std::filesystem::path XdgDirs::DataHome() { return FromEnvironment("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path XdgDirs::ConfigHome() { return FromEnvironment("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path XdgDirs::CacheHome() { return FromEnvironment("XDG_CACHE_HOME", ".cache"); }

}  // namespace engine
