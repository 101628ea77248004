#pragma once
// DropboxHelper: the one place that talks to the storage service. Initialize() trades the
// refresh token for this run's access token; GetRequestForFileDownload builds (does not
// send) the authorized request for one file of the app folder.
#include "app/remote/StorageSettings.h"
#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

class DropboxHelper {
public:
    /// Start-up wiring: the settings and the client every download goes through.
    /// The credentials are registered as log secrets.
    static void Configure(StorageSettings settings, engine::HttpClient& client);
    /// Forgets settings, client and token (tests; a new run).
    static void Reset();

    static engine::Task<> Initialize();
    /// After a download was refused because the token of generation `usedGeneration`
    /// expired: obtains a new token, one request for every caller that saw that token.
    /// Completes at once when a newer token is already in.
    static engine::Task<> RefreshExpiredToken(uint64_t usedGeneration);
    /// Counts the tokens obtained in this run; a request carries the current one.
    static uint64_t TokenGeneration() { return _tokenGeneration; }
    /// A 401 answer whose error names an expired access token.
    static bool IsExpiredTokenAnswer(const engine::HttpResponse& response);
    static engine::HttpRequest GetRequestForFileDownload(const std::string& relativePathToFile);

    /// The configured client; throws std::logic_error before Configure.
    static engine::HttpClient& Client();
    static const StorageSettings& Settings() { return _settings; }
    static bool HasToken() { return !_tempRuntimeToken.empty(); }

    /// A JSON string body (no quotes) safe inside an HTTP header: quote, backslash and
    /// control characters escaped, everything outside ASCII as \uXXXX (nlohmann's writer).
    static std::string EscapeForHeaderJson(std::string_view text);

private:
    static inline std::string _tempRuntimeToken;
    static inline uint64_t _tokenGeneration = 0;
    static inline std::optional<engine::Task<>> _refreshing;
    static inline StorageSettings _settings;
    static inline engine::HttpClient* _client = nullptr;
};

}  // namespace app
