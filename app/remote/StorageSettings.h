#pragma once
// Deployment settings of the storage service: hosts, credentials and transport guards,
// read from the configuration (never from the code).
#include <string>

#include "engine/io/Configuration.h"
#include "engine/net/HttpClient.h"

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

    static StorageSettings FromConfiguration(const engine::Configuration& config);
};

}  // namespace app
