/*
 * Finds a named user folder by trying the environment, then the user-dirs.dirs file line by line,
 * then the fallback.
 */
#include "engine/io/XdgUserDirs.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/io/XdgDirs.h"

namespace engine {
namespace fs = std::filesystem;

fs::path XdgUserDirs::Folder(std::string_view name, std::string_view fallback) {
    const fs::path home = XdgDirs::Home();
    const std::string key = "XDG_" + std::string(name) + "_DIR";
    if (const char* env = std::getenv(key.c_str()); env && *env && fs::path(env).is_absolute()) return env;
    std::ifstream in(XdgDirs::ConfigHome() / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        // A missing file yields no lines at all, so the loop is skipped and the fallback is used.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Skips 6 characters for "$HOME/" and 5 for a bare "$HOME", so "$HOME/Pictures" leaves
        // "Pictures". With its slash kept, the right side would be absolute and operator/ would
        // drop home.
        fs::path dir = value.rfind("$HOME", 0) == 0 ? home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5) : fs::path(value);
        // A relative entry is no folder by the rules: the default stands.
        if (dir.is_absolute()) return dir;
    }
    return home / fallback;
}

}  // namespace engine
