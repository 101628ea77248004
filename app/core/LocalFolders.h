#pragma once
// The folders under Local.Path that downloads are stored in. Files are never given a
// folder on demand, so every folder of the catalog's storage paths must be listed here.
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// stringNamesDirectoryForExists: the catalog layout's folders and the saved skins' one.
const std::vector<std::string>& DefaultFolderNames();

/// Creates each missing folder Local.Path + name, in order. A name that is empty,
/// absolute or climbs out with ".." is skipped with a logged error. Throws IoError.
void CreateLocalFolders(const std::vector<std::string>& names);

/// A relative "/"-separated path with no empty, "." or ".." part and no backslash.
bool IsSafeRelativePath(std::string_view path);

}  // namespace app
