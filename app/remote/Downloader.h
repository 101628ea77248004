#pragma once
// Downloader: copies files of the storage app folder into the local cache, one routine
// per transfer, and announces each landed file by an event.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {

class Downloader : public engine::Component {
public:
    static constexpr double FAILURE_WAIT_SECONDS = 1.0;
    /// A catalog JSON download that fails for a transient reason is tried this many more times.
    static constexpr int JSON_RETRIES = 3;
    /// Waits before the retries (1, 2, 4 s); a Retry-After header is taken up to the cap.
    static constexpr double FIRST_RETRY_WAIT_SECONDS = 1.0;
    static constexpr double RETRY_AFTER_CAP_SECONDS = 30.0;

    /// idJson of the catalog file that landed.
    engine::Event<int> DownloadEndContent;
    /// localPathToMode, filePathFromJson, isIcon, isExportToGallery.
    engine::Event<std::string, std::string, bool, bool> DownloadEndHandler;
    /// shortPath of the randomizer's skin.
    engine::Event<std::string> DownloadEndRandomizer;
    /// idJson of a catalog file whose download failed for good (after its retries).
    engine::Event<int> DownloadFailContent;
    /// idJson of a catalog file the service reports unchanged since `knownRevision`
    /// (HTTP 304): nothing was downloaded and the local file is untouched.
    engine::Event<int> DownloadUnchangedContent;

    /// With a `knownRevision`, the request asks the service to answer 304 when the file
    /// still has that revision.
    void DownloadJsons(std::string urlDownload, std::string localPath, int idJson, std::string knownRevision = {});
    /// The revision the service gave with the last catalog file `idJson` that landed
    /// (from its metadata: "rev", else "content_hash"); empty when it gave none.
    std::string RevisionOf(int idJson) const;
    /// The revision in a download answer's metadata, when it is a plain token.
    static std::string RevisionIn(const engine::HttpResponse& response);
    void DownloadFile(std::string urlDownload, std::string localPathToMode, std::string filePathFromJson, bool isIcon,
                      bool isExportToGallery, std::function<void(bool)> onDownloadCompleted = {});
    void DownloadFileRandomizer(std::string urlDownload, std::string localPath, std::string shortPath);

    /// The cache root that every local path must lie in (Local.Path without its slash).
    /// Until set, the runtime's data folder.
    void SetLocalRoot(std::filesystem::path root) { _localRoot = std::move(root); }
    std::filesystem::path LocalRoot() const;

    /// Whether a failed answer is worth another try: a connection error, 5xx or 429.
    static bool IsTransient(const engine::HttpResponse& response);
    /// The wait before retry `attempt` (0-based): Retry-After (seconds, capped) or 1, 2, 4 s.
    static double RetryWait(const engine::HttpResponse& response, int attempt);

private:
    engine::Routine JsonsRoutine(std::string urlDownload, std::string localPath, int idJson, std::string knownRevision);
    engine::Routine FileRoutine(std::string urlDownload, std::string localPathToMode, std::string filePathFromJson,
                                bool isIcon, bool isExportToGallery, std::function<void(bool)> onDownloadCompleted);
    engine::Routine RandomizerRoutine(std::string urlDownload, std::string localPath, std::string shortPath);

    struct Fetched {
        bool Done = false;
        engine::HttpResponse Response;
    };
    /// Sends the request for urlDownload, answers unpacking to at most maxBytes. An
    /// expired token is renewed once and the request sent again; with `retryTransient`,
    /// connection errors, 5xx and 429 are tried again after a wait (JSON_RETRIES times).
    engine::Routine FetchRoutine(std::string urlDownload, std::string localPath, uint64_t maxBytes, bool retryTransient,
                                 std::shared_ptr<Fetched> out, std::string ifNoneMatch = {});
    /// FetchRoutine in a routine of its own (stopping the downloader cancels it); a caller
    /// awaits `Landed` of the result, then takes its response.
    std::shared_ptr<Fetched> StartFetch(std::string urlDownload, std::string localPath, uint64_t maxBytes,
                                        bool retryTransient, std::string ifNoneMatch = {});
    static engine::WaitUntil Landed(std::shared_ptr<Fetched> fetched);
    /// Writes a fetched body; a failed write is logged (the catalog and the randomizer go on
    /// with what they have).
    static void StoreLogged(const std::string& localPath, const std::vector<uint8_t>& body);
    /// Sends the request for urlDownload through `transfer`. An unsafe storage or local path
    /// is refused: nothing is sent and the task holds a failed response.
    engine::Task<engine::HttpResponse> Fetch(const std::string& urlDownload, const std::string& localPath,
                                             uint64_t maxBytes, engine::HttpTransfer& transfer,
                                             const std::string& ifNoneMatch) const;

    std::filesystem::path _localRoot;
    std::map<int, std::string> _revisions;
};

}  // namespace app
