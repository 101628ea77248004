/*
 * Goes through both packs folders, gathers what an interrupted build left and removes it entry by
 * entry. It must not run while a pack is being built, because a work folder in use looks the same
 * as an abandoned one.
 */
#include "app/packs/PackSweep.h"

#include "app/packs/AddonZipCreator.h"
#include "app/packs/FileZipCreator.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace app {

bool PackSweep::IsArchiveTemporary(const std::string& fileName) {
    static const std::string MARK = ".mcpack.";
    const size_t at = fileName.rfind(MARK);
    // For Foo.mcpack.a1B2c3 the mark is at 3, and 3 + 8 + 6 = 17 is the full length. A finished
    // Foo.mcpack lacks the last dot, and a name that starts with the mark is not taken.
    return at != std::string::npos && at > 0 && fileName.size() == at + MARK.size() + 6;
}

size_t PackSweep::RemoveLeftovers(const fs::path& root) {
    size_t removed = 0;
    for (const char* folder : {FileZipCreator::DIRECTORY_NAME_ROOT, AddonZipCreator::DIRECTORY_NAME_ROOT}) {
        const fs::path packs = root / folder;
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(packs, ec))) continue;
        std::vector<fs::path> leftovers;
        for (auto it = fs::directory_iterator(packs, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // Kept apart from ec, which ends the listing: an entry whose status cannot be read is
            // passed over and the loop goes on.
            std::error_code entryEc;
            const fs::file_status status = it->symlink_status(entryEc);
            // Finished archives are files; every folder here is a work folder a kill left.
            if (fs::is_directory(status) || (fs::is_regular_file(status) && IsArchiveTemporary(it->path().filename().string())))
                leftovers.push_back(it->path());
        }
        // What was listed before the error is still removed below.
        if (ec) engine::Log::Warning("Cannot list {} to sweep it: {}", packs.string(), ec.message());
        for (const fs::path& leftover : leftovers) {
            std::error_code removeEc;
            // remove_all removes links inside as links; it never follows them.
            fs::remove_all(leftover, removeEc);
            if (removeEc) {
                engine::Log::Warning("Cannot remove the left-over {}: {}", leftover.string(), removeEc.message());
                continue;
            }
            engine::Log::Info("Removed {}, left by an interrupted pack build", leftover.string());
            // Counts top entries: a work folder with four files inside adds one.
            ++removed;
        }
    }
    return removed;
}

}  // namespace app
