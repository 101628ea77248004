#pragma once
// The publisher's line to the storage service: the app's own token exchange and download
// request (app/remote), plus the folder listing and the upload the app never needs.
// Calls block until the answer is in.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/remote/StorageSettings.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace catalog_tool {

class StorageClient {
public:
    explicit StorageClient(app::StorageSettings settings);
    ~StorageClient();
    StorageClient(const StorageClient&) = delete;
    StorageClient& operator=(const StorageClient&) = delete;

    /// Trades the refresh token for an access token; throws AccessError when refused.
    void Connect();
    /// Every file of the app folder: storage-relative path (lower case, as the service
    /// keys it) -> content hash. Throws AccessError.
    std::map<std::string, std::string> ListFiles();
    /// Downloads into `local` (folders made). False when the service has no such file;
    /// throws AccessError on any other failure.
    bool Download(const std::string& relative, const std::filesystem::path& local);
    /// Uploads (overwriting) and returns the content hash the service reports; throws
    /// std::runtime_error with the status and the service's error summary on failure.
    std::string Upload(const std::string& relative, const std::vector<uint8_t>& bytes);

private:
    engine::HttpResponse Send(engine::HttpRequest request);
    std::string Authorization() const;

    app::StorageSettings _settings;
    engine::MainThreadQueue _queue;
    engine::HttpClient _client;
};

/// The error summary of a service answer, when it is short plain text (never the body).
std::string ErrorSummary(const engine::HttpResponse& response);

}  // namespace catalog_tool
