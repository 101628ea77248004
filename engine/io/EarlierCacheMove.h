#pragma once
// Moves files an earlier version kept in the data folder over to the cache folder, so
// they are used from there instead of being fetched again. Each file moves atomically
// (one rename; across file systems a whole copy under a temporary name, renamed into
// place, before the old one goes), so a move that stops half way loses nothing: every
// file is whole in the old place or in the new one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class EarlierCacheMove {
public:
    struct [[nodiscard]] Result {
        size_t Moved = 0;                   // files (or whole folders in one rename)
        std::vector<std::string> Problems;  // what stayed behind, and why
    };

    /// Moves each entry (a relative path to a file or a folder of the old layout) from
    /// `fromRoot` to the same place under `toRoot`. A file already in the new place is the
    /// one in use: the old copy of it is removed. Links are left alone; an entry that is
    /// absolute or climbs out with ".." is refused. Old folders left empty are removed.
    /// Never throws: a file that cannot move stays where it was and is reported.
    static Result Run(const std::filesystem::path& fromRoot, const std::filesystem::path& toRoot,
                      const std::vector<std::string>& entries);
};

}  // namespace engine
