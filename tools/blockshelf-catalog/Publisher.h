#pragma once
// publish: uploads the built folder's changed files, the catalog files last, so a user
// never reads a catalog that names files not uploaded yet.
#include <filesystem>
#include <iosfwd>

#include "tools/blockshelf-catalog/CatalogFiles.h"

namespace catalog_tool {

class StorageClient;

struct PublishOptions {
    std::filesystem::path Out;
    CatalogFiles Files;
    bool DryRun = false;
};

class Publisher {
public:
    /// The service's single upload takes at most this much; larger files need sessions.
    static constexpr uint64_t MAX_UPLOAD_BYTES = 150ull << 20;

    /// 0 when everything needed is uploaded, 1 when an upload failed (the catalog files
    /// are then left as they were). Throws AccessError when the service cannot be used.
    static int Publish(const PublishOptions& options, StorageClient& client, std::ostream& out, std::ostream& err);
};

}  // namespace catalog_tool
