/*
 * Locates the data folder and prepares folder paths for the pack writers.
 */
#include "app/packs/PackFolders.h"

#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace app {

fs::path PackFolders::DataRoot() { return engine::Runtime::Current().DataFolder(); }

void PackFolders::Ensure(const fs::path& dir) {
    std::error_code ec;
    // The entry itself is examined, because a link to a folder would otherwise pass as a folder
    // below.
    auto status = fs::symlink_status(dir, ec);
    if (fs::is_symlink(status)) throw engine::IoError("Pack folder '" + dir.string() + "' is a symbolic link");
    if (fs::is_directory(status)) return;
    engine::Files::CreateDirectory(dir);
}

// The size test keeps the root path "/" from becoming empty.
std::string PackFolders::WithoutTrailingSeparator(const std::string& path) {
    std::string out = path;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace app
