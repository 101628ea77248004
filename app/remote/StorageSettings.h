#pragma once
// Deployment settings of the storage service: hosts, credentials and transport guards,
// read from the configuration (never from the code).
#include "engine/io/Configuration.h"
#include "engine/net/HttpClient.h"

#include <cstdint>
#include <string>

namespace app {

struct StorageSettings {
    static constexpr const char* DEFAULT_API_URL = "https://api.dropboxapi.com";
    static constexpr const char* DEFAULT_CONTENT_URL = "https://content.dropboxapi.com";

    std::string ApiUrl = DEFAULT_API_URL;          // storage.api_url: token endpoint host
    std::string ContentUrl = DEFAULT_CONTENT_URL;  // storage.content_url: download endpoint host
    std::string AppKey;                            // storage.app_key
    std::string AppSecret;                         // storage.app_secret
    std::string RefreshToken;                      // storage.refresh_token
    engine::HttpClientOptions Http;                // http.connect_timeout_s, http.stall_timeout_s
    // The most bytes one answer may unpack to, by kind of request.
    uint64_t MaxJsonBytes = 64ull << 20;    // http.max_json_bytes: catalog JSON files, token answers
    uint64_t MaxFileBytes = 512ull << 20;   // http.max_file_bytes: item files
    uint64_t MaxImageBytes = 32ull << 20;   // http.max_image_bytes: icons, images, skins

    static StorageSettings FromConfiguration(const engine::Configuration& config);
};

}  // namespace app
