#pragma once
// Small file-system steps the pack writers share.
#include <filesystem>
#include <string>

namespace app {

class PackFolders {
public:
    /// The app's persistent data folder of the running engine.
    static std::filesystem::path DataRoot();
    /// Creates a folder when missing; refuses a symbolic link in its place, since
    /// writing through it would put pack files somewhere else.
    static void Ensure(const std::filesystem::path& dir);
    /// `path` without trailing separators ("a/b/" -> "a/b"), so names append to the folder.
    static std::string WithoutTrailingSeparator(const std::string& path);
};

}  // namespace app
