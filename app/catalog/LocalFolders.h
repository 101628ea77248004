#pragma once
// The folders under Local.Path that downloads are stored in. Files are never given a
// folder on demand, so every folder of the catalog's storage paths must be listed here.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Configuration;
}

namespace app {

/// The folders of the sample catalog's layout and the saved skins' one: the default of
/// catalog.folders.
const std::vector<std::string>& DefaultFolderNames();

/// stringNamesDirectoryForExists from the configuration key catalog.folders (a JSON array
/// of storage-relative folder names); the default list when the key is absent. A value
/// that is not such an array is logged as an error and the default list is used; an
/// element that is not text is left out with an error.
std::vector<std::string> FolderNamesFromConfiguration(const engine::Configuration& config);

/// Creates each missing folder Local.Path + name, in order. A name that is empty,
/// absolute or climbs out with ".." is skipped with a logged error. Throws IoError.
void CreateLocalFolders(const std::vector<std::string>& names);

/// A relative "/"-separated path with no empty, "." or ".." part and no backslash.
bool IsSafeRelativePath(std::string_view path);

}  // namespace app
