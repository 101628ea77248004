#pragma once
// Checks a file before it goes to the game or out of the app: a pack is a ZIP with its
// manifest at the root, an item file a ZIP, a skin a PNG at a skin size. A damaged file
// in the cache is set aside so that it is downloaded again.
#include <filesystem>
#include <string>

namespace app {

class HandOverCheck {
public:
    /// Empty when `path` is a ZIP archive with entries, with "manifest.json" at its root
    /// when it is a ".mcpack"; else what is wrong, for the log.
    static std::string ArchiveProblem(const std::filesystem::path& path);
    /// Empty when `path` is a PNG that decodes at a skin size (64x64, 64x32, 128x128).
    static std::string SkinProblem(const std::filesystem::path& path);
    /// Whether a size is one the game's skins come in.
    static bool IsSkinSize(int width, int height);
    /// Renames a damaged cached file to NAME.damaged (replacing an older one), logged,
    /// so the next press downloads it again. False when it could not be moved.
    static bool SetAside(const std::filesystem::path& path, const std::string& problem);
};

}  // namespace app
