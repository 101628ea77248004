/*
 * Fetches files from storage into the local cache and reports the result through events and a
 * callback. Each public Download method starts a routine of its own, which starts FetchRoutine
 * through StartFetch and waits until the shared Fetched record is marked done. FetchRoutine sends
 * the request through Fetch, renews an expired token once and, for catalogs only, repeats after
 * passing failures. The routine that asked then stores the body and raises its event. Revisions
 * are kept per catalog id, so that a later request can ask for a file only if it changed.
 */
#include "app/remote/Downloader.h"

#include "app/remote/DropboxHelper.h"
#include "app/remote/StoragePath.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace app {

using engine::HttpResponse;
using engine::Log;

std::filesystem::path Downloader::LocalRoot() const {
    return _localRoot.empty() ? engine::Runtime::Current().CacheFolder() : _localRoot;
}

// Sends one request without waiting for it. The handle goes out through transfer, so the caller's
// frame owns the running request. A revision such as 015f is sent as W/"015f", and an empty one
// leaves the request unconditional.
engine::Task<HttpResponse> Downloader::Fetch(const std::string& urlDownload, const std::string& localPath,
                                             uint64_t maxBytes, engine::HttpTransfer& transfer,
                                             const std::string& ifNoneMatch) const {
    // Both ends are checked before a request exists: the storage path must be relative and the
    // local path must lie under LocalRoot. A refusal comes back as a completed response, so
    // callers handle it like a failed download, and IsTransient does not count its result as worth
    // a retry.
    if (!StoragePath::IsSafeRelative(urlDownload) || !StoragePath::IsInside(LocalRoot(), localPath)) {
        HttpResponse refused;
        refused.Result = engine::HttpResult::DataProcessingError;
        // No path at all is a deployment without its catalog settings, not an attack.
        refused.Error = urlDownload.empty()
                            ? fmt::format("No storage path is configured for \"{}\" (see the catalog.* settings)", localPath)
                            : fmt::format("Refused an unsafe path (storage \"{}\", local \"{}\")", urlDownload, localPath);
        return engine::Task<HttpResponse>::FromResult(std::move(refused));
    }
    engine::HttpRequest request = DropboxHelper::GetRequestForFileDownload(urlDownload);
    request.MaxBodyBytes = maxBytes;
    // The service's ETag for a file is its revision as a weak validator.
    if (!ifNoneMatch.empty()) request.SetHeader("If-None-Match", "W/\"" + ifNoneMatch + "\"");
    transfer = DropboxHelper::Client().Send(std::move(request));
    return transfer.Completion();
}

// A lost connection, any 5xx status and 429 may pass with time; an answer such as 404 would come
// back the same.
bool Downloader::IsTransient(const HttpResponse& response) {
    if (response.Result == engine::HttpResult::ConnectionError) return true;
    return response.Result == engine::HttpResult::ProtocolError &&
           ((response.Status >= 500 && response.Status <= 599) || response.Status == 429);
}

// The server's wait wins over the backoff, up to the cap. Without a usable header the first wait
// doubles with each attempt: attempt 0 gives 1 time, attempt 1 gives 2 times, attempt 2 gives 4
// times.
double Downloader::RetryWait(const HttpResponse& response, int attempt) {
    if (const std::string* header = response.FindHeader("Retry-After")) {
        // Seconds only; an HTTP date falls back to the backoff.
        char* end = nullptr;
        // The text must be a number to its end: "30" is taken, while "30s", an empty text, a
        // negative or an infinite value go to the backoff.
        double seconds = std::strtod(header->c_str(), &end);
        if (end != header->c_str() && *end == '\0' && std::isfinite(seconds) && seconds >= 0)
            return std::min(seconds, RETRY_AFTER_CAP_SECONDS);
    }
    return FIRST_RETRY_WAIT_SECONDS * double(1 << attempt);
}

engine::Routine Downloader::FetchRoutine(std::string urlDownload, std::string localPath, uint64_t maxBytes,
                                         bool retryTransient, std::shared_ptr<Fetched> out, std::string ifNoneMatch) {
    // Allows one token renewal per fetch; a second expired answer falls through to the retry test,
    // so the loop cannot go on renewing forever.
    bool refreshed = false;
    for (int attempt = 0;;) {
        engine::HttpTransfer transfer;  // in this routine's frame: stopping the routine cancels it
        // Read before the request goes out, so the renewal is told the generation this request
        // started from, even if another routine has changed the token since.
        uint64_t generation = DropboxHelper::TokenGeneration();
        engine::Task<HttpResponse> fetch = Fetch(urlDownload, localPath, maxBytes, transfer, ifNoneMatch);
        out->Response = co_await fetch;
        const HttpResponse& response = out->Response;
        if (response.Ok() || (!ifNoneMatch.empty() && response.Status == 304)) break;
        if (!refreshed && DropboxHelper::IsExpiredTokenAnswer(response)) {
            refreshed = true;
            engine::Task<> refresh = DropboxHelper::RefreshExpiredToken(generation);
            // Only completion is awaited here; whether the renewal worked shows in the next
            // answer. The repeat does not use up one of the retries.
            engine::WaitUntil renewed{[refresh] { return refresh.IsCompleted(); }};
            co_await renewed;
            continue;
        }
        if (!retryTransient || attempt >= JSON_RETRIES || !IsTransient(response)) break;
        // The wait is worked out with the old count and the count rises afterwards, so the first
        // retry uses attempt 0.
        double wait = RetryWait(response, attempt++);
        Log::Warning("{} {}; trying again in {} s", response.Error, urlDownload, wait);
        co_await engine::WaitSeconds{wait};
    }
    // Set last and after failures too: whoever sees Done may take the response, and must look at
    // it to learn how the fetch ended.
    out->Done = true;
}

// The record is shared by the fetch routine and the caller, so it lives until both have let go of
// it.
std::shared_ptr<Downloader::Fetched> Downloader::StartFetch(std::string urlDownload, std::string localPath,
                                                            uint64_t maxBytes, bool retryTransient, std::string ifNoneMatch) {
    auto fetched = std::make_shared<Fetched>();
    StartRoutine(FetchRoutine(std::move(urlDownload), std::move(localPath), maxBytes, retryTransient, fetched,
                              std::move(ifNoneMatch)));
    return fetched;
}

engine::WaitUntil Downloader::Landed(std::shared_ptr<Fetched> fetched) {
    return engine::WaitUntil{[fetched = std::move(fetched)] { return fetched->Done; }};
}

// An exception from the write ends in the log and does not leave the calling routine.
void Downloader::StoreLogged(const std::string& localPath, const std::vector<uint8_t>& body) {
    try {
        engine::Files::WriteAllBytes(localPath, body);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// Texts are taken by value and moved into the routine, which goes on after this call has returned
// and could not rely on the caller's strings.
void Downloader::DownloadJsons(std::string urlDownload, std::string localPath, int idJson, std::string knownRevision) {
    StartRoutine(JsonsRoutine(std::move(urlDownload), std::move(localPath), idJson, std::move(knownRevision)));
}

std::string Downloader::RevisionOf(int idJson) const {
    auto found = _revisions.find(idJson);
    return found == _revisions.end() ? std::string() : found->second;
}

// Reads the revision from the JSON in the answer's header, trying rev before content_hash. A
// missing header, broken JSON or a value with other characters gives an empty text, not an
// exception.
std::string Downloader::RevisionIn(const HttpResponse& response) {
    const std::string* header = response.FindHeader("Dropbox-API-Result");
    if (!header) return {};
    // The last argument turns exceptions off: broken text gives a discarded value, which the
    // object test below rejects.
    nlohmann::json meta = nlohmann::json::parse(*header, nullptr, false);
    if (!meta.is_object()) return {};
    for (const char* key : {"rev", "content_hash"}) {
        auto member = meta.find(key);
        if (member == meta.end() || !member->is_string()) continue;
        std::string text = member->get<std::string>();
        // It goes back into a request header: letters, digits, '-' and '_' only.
        bool plain = !text.empty() && text.size() <= 128;
        for (char c : text)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') plain = false;
        if (plain) return text;
    }
    return {};
}

void Downloader::DownloadFile(std::string urlDownload, std::string localPathToMode, std::string filePathFromJson,
                              bool isIcon, bool isExportToGallery, std::function<void(bool)> onDownloadCompleted) {
    StartRoutine(FileRoutine(std::move(urlDownload), std::move(localPathToMode), std::move(filePathFromJson), isIcon,
                             isExportToGallery, std::move(onDownloadCompleted)));
}

void Downloader::DownloadFileRandomizer(std::string urlDownload, std::string localPath, std::string shortPath) {
    StartRoutine(RandomizerRoutine(std::move(urlDownload), std::move(localPath), std::move(shortPath)));
}

engine::Routine Downloader::JsonsRoutine(std::string urlDownload, std::string localPath, int idJson,
                                         std::string knownRevision) {
    // The only download that retries passing failures and that sends a known revision along.
    auto fetched = StartFetch(urlDownload, localPath, DropboxHelper::Settings().MaxJsonBytes, true, knownRevision);
    engine::WaitUntil landed = Landed(fetched);
    // A fetch that is already done, such as a refused path, needs no wait.
    if (!fetched->Done) co_await landed;
    HttpResponse response = std::move(fetched->Response);
    if (!knownRevision.empty() && response.Status == 304) {
        Log::Info("{} is unchanged (revision {}); not downloaded again", urlDownload, knownRevision);
        // Recorded before the event, so a listener that calls RevisionOf already gets this
        // revision.
        _revisions[idJson] = knownRevision;
        DownloadUnchangedContent.Raise(idJson);
        co_return;
    }
    if (!response.Ok()) {
        Log::Warning("{} {}", response.Error, urlDownload);
        // Listeners hear of the failure before the wait, which delays only the end of this
        // routine.
        DownloadFailContent.Raise(idJson);
        co_await engine::WaitSeconds{FAILURE_WAIT_SECONDS};
        co_return;
    }
    StoreLogged(localPath, response.Body);
    // An answer without a usable revision stores an empty text, so RevisionOf then answers as it
    // does for an unknown id.
    _revisions[idJson] = RevisionIn(response);
    DownloadEndContent.Raise(idJson);
}

// Held to the image size limit and not retried; a failure is only logged, and the event is raised
// on success alone.
engine::Routine Downloader::RandomizerRoutine(std::string urlDownload, std::string localPath, std::string shortPath) {
    auto fetched = StartFetch(urlDownload, localPath, DropboxHelper::Settings().MaxImageBytes, false);
    engine::WaitUntil landed = Landed(fetched);
    if (!fetched->Done) co_await landed;
    HttpResponse response = std::move(fetched->Response);
    if (!response.Ok()) {
        Log::Warning(response.Error);
        co_await engine::WaitSeconds{FAILURE_WAIT_SECONDS};
        co_return;
    }
    StoreLogged(localPath, response.Body);
    DownloadEndRandomizer.Raise(shortPath);
}

// Stores the file unless one is already there, then raises the event and calls the callback. A
// failed download or write raises no event: the caller learns of it through the callback with
// false.
engine::Routine Downloader::FileRoutine(std::string urlDownload, std::string localPathToMode,
                                        std::string filePathFromJson, bool isIcon, bool isExportToGallery,
                                        std::function<void(bool)> onDownloadCompleted) {
    const StorageSettings& settings = DropboxHelper::Settings();
    // Icons and files have separate size limits. A passing failure is not retried, though an
    // expired token is still renewed.
    auto fetched = StartFetch(urlDownload, localPathToMode, isIcon ? settings.MaxImageBytes : settings.MaxFileBytes, false);
    engine::WaitUntil fetchedAll = Landed(fetched);
    if (!fetched->Done) co_await fetchedAll;
    HttpResponse response = std::move(fetched->Response);
    bool landed = response.Ok();
    if (!landed) {
        Log::Warning("{} file Path {}", response.Error, filePathFromJson);
    } else {
        try {
            // The check runs with the write, off the main thread: a lookup of a missing
            // name waits on the folder's lock while other downloads rename into it.
            // Named, not a temporary inside co_await: g++ 12 destroys such temporaries twice.
            auto storeIfMissing = [path = localPathToMode, body = std::move(response.Body)] {
                // A file already in place is kept and still counts as landed, so the success path
                // below runs for it too.
                if (!engine::Files::Exists(path)) engine::Files::WriteAllBytes(path, body);
            };
            engine::Task<> store = engine::RunInBackground(std::move(storeIfMissing));
            co_await store;
        } catch (const std::exception& e) {
            // A file that could not be stored is not in the cache: report it as a failure.
            Log::Error("{} file Path {}", e.what(), filePathFromJson);
            landed = false;
        }
    }
    // The flag brings a storage failure here because C++ does not allow co_await inside a catch
    // handler; both kinds of failure share this exit.
    if (!landed) {
        if (onDownloadCompleted) onDownloadCompleted(false);
        co_await engine::WaitSeconds{FAILURE_WAIT_SECONDS};
        co_return;
    }
    // Raised only after the background write has finished, so listeners find the file at its path.
    // The callback, which may be empty, comes after them.
    DownloadEndHandler.Raise(localPathToMode, filePathFromJson, isIcon, isExportToGallery);
    if (onDownloadCompleted) onDownloadCompleted(true);
}

}  // namespace app
