/*
 * Stands in for a local folder by downloading files on request and remembering each answer.
 */
#include "tools/blockshelf-catalog/RemoteFolder.h"

#include <unistd.h>

#include <random>

namespace catalog_tool {

namespace fs = std::filesystem;

RemoteFolder::RemoteFolder(StorageClient& client) : _client(client) {
    // Connecting first means a refusal leaves no folder behind, since the destructor does not run
    // when the constructor throws.
    _client.Connect();
    _folder = fs::temp_directory_path() / ("blockshelf-check-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(_folder);
    fs::permissions(_folder, fs::perms::owner_all, fs::perm_options::replace);
}

RemoteFolder::~RemoteFolder() {
    std::error_code ec;
    fs::remove_all(_folder, ec);
}

bool RemoteFolder::Fetch(const std::string& relative) {
    auto known = _fetched.find(relative);
    if (known != _fetched.end()) return known->second;
    bool present = _client.Download(relative, _folder / relative);
    // Absent files are remembered too; when Download throws, nothing is stored and the next call
    // tries again.
    _fetched[relative] = present;
    return present;
}

}  // namespace catalog_tool
