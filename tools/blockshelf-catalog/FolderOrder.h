#pragma once
// The order a source folder's entries are read in: the names its order.txt lists, one a
// line, then every other entry in natural order ("item-2" before "item-10"). Hidden
// entries (a leading ".") and order.txt itself are never entries.
#include <filesystem>
#include <string>
#include <vector>

namespace catalog_tool {

enum class EntryKind { Folders, Files };

class FolderOrder {
public:
    /// Names (not paths) of the folder's entries of that kind. A name order.txt lists that
    /// is absent or of the other kind is reported in `problems` and skipped.
    static std::vector<std::string> Entries(const std::filesystem::path& folder, EntryKind kind,
                                            std::vector<std::string>& problems);
    /// a before b in natural order: runs of digits compare as numbers.
    static bool NaturalLess(const std::string& a, const std::string& b);
};

}  // namespace catalog_tool
