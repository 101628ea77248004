#pragma once
// Clears what a killed pack build leaves in the packs folders: work folders (a pack's
// folder lives only while its archive is written) and the archive writer's temporary
// files ("NAME.mcpack.XXXXXX"). Run at start, while the data folder's lock is held.
#include <filesystem>

namespace app {

class PackSweep {
public:
    /// Sweeps R/Packs and R/MineCraftPacks; links are removed as links, never followed.
    /// Returns how many entries went; a failure to remove one is logged and skipped.
    static size_t RemoveLeftovers(const std::filesystem::path& root);
    /// A name the archive writer gives its temporary file: ".mcpack." and six characters.
    static bool IsArchiveTemporary(const std::string& fileName);
};

}  // namespace app
