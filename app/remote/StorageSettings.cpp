/*
 * Turns the configuration into settings that are usable as they stand: a missing key keeps its
 * default, and a zero or negative timeout or size cap is replaced instead of being passed on.
 */
#include "app/remote/StorageSettings.h"

#include <algorithm>

namespace app {

namespace {
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

StorageSettings StorageSettings::FromConfiguration(const engine::Configuration& config) {
    StorageSettings s;
    s.ApiUrl = WithoutTrailingSlash(config.GetString("storage.api_url", DEFAULT_API_URL));
    s.ContentUrl = WithoutTrailingSlash(config.GetString("storage.content_url", DEFAULT_CONTENT_URL));
    s.AppKey = config.GetString("storage.app_key");
    s.AppSecret = config.GetString("storage.app_secret");
    s.RefreshToken = config.GetString("storage.refresh_token");
    s.Http.ConnectTimeoutSeconds = config.GetInt("http.connect_timeout_s", s.Http.ConnectTimeoutSeconds);
    s.Http.StallTimeoutSeconds = config.GetInt("http.stall_timeout_s", s.Http.StallTimeoutSeconds);
    if (s.Http.ConnectTimeoutSeconds <= 0) s.Http.ConnectTimeoutSeconds = 30;
    if (s.Http.StallTimeoutSeconds <= 0) s.Http.StallTimeoutSeconds = 60;
    // The sign is tested before the cast, since -1 as uint64_t would become a huge cap; 0 or -1
    // for http.max_json_bytes gives 64 MiB.
    auto cap = [&config](const char* key, uint64_t fallback) {
        int64_t value = config.GetInt(key, int64_t(fallback));
        return value > 0 ? uint64_t(value) : fallback;
    };
    s.MaxJsonBytes = cap("http.max_json_bytes", s.MaxJsonBytes);
    s.MaxFileBytes = cap("http.max_file_bytes", s.MaxFileBytes);
    s.MaxImageBytes = cap("http.max_image_bytes", s.MaxImageBytes);
    // A request that names no cap of its own still gets the largest of them.
    s.Http.MaxBodyBytes = std::max({s.MaxJsonBytes, s.MaxFileBytes, s.MaxImageBytes});
    return s;
}

}  // namespace app
