#pragma once
// check --remote: the storage folder's files, each downloaded into a temporary folder the
// first time check asks for it (so only files the catalog names are fetched).
#include <filesystem>
#include <map>

#include "tools/blockshelf-catalog/FileSource.h"
#include "tools/blockshelf-catalog/StorageClient.h"

namespace catalog_tool {

class RemoteFolder : public FileSource {
public:
    /// Connects at once; throws AccessError when refused.
    explicit RemoteFolder(StorageClient& client);
    ~RemoteFolder() override;  // removes the temporary folder

    std::filesystem::path Folder() const override { return _folder; }
    bool Fetch(const std::string& relative) override;

private:
    StorageClient& _client;
    std::filesystem::path _folder;
    std::map<std::string, bool> _fetched;
};

}  // namespace catalog_tool
