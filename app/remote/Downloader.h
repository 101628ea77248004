#pragma once
// Downloader: copies files of the storage app folder into the local cache, one routine
// per transfer, and announces each landed file by an event.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

namespace app {

class Downloader : public engine::Component {
public:
    static constexpr double FAILURE_WAIT_SECONDS = 1.0;

    /// idJson of the catalog file that landed.
    engine::Event<int> DownloadEndContent;
    /// localPathToMode, filePathFromJson, isIcon, isExportToGallery.
    engine::Event<std::string, std::string, bool, bool> DownloadEndHandler;
    /// shortPath of the randomizer's skin.
    engine::Event<std::string> DownloadEndRandomizer;

    void DownloadJsons(std::string urlDownload, std::string localPath, int idJson);
    void DownloadFile(std::string urlDownload, std::string localPathToMode, std::string filePathFromJson, bool isIcon,
                      bool isExportToGallery, std::function<void(bool)> onDownloadCompleted = {});
    void DownloadFileRandomizer(std::string urlDownload, std::string localPath, std::string shortPath);

    /// The cache root that every local path must lie in (Local.Path without its slash).
    /// Until set, the runtime's data folder.
    void SetLocalRoot(std::filesystem::path root) { _localRoot = std::move(root); }
    std::filesystem::path LocalRoot() const;

private:
    engine::Routine JsonsRoutine(std::string urlDownload, std::string localPath, int idJson);
    engine::Routine FileRoutine(std::string urlDownload, std::string localPathToMode, std::string filePathFromJson,
                                bool isIcon, bool isExportToGallery, std::function<void(bool)> onDownloadCompleted);
    engine::Routine RandomizerRoutine(std::string urlDownload, std::string localPath, std::string shortPath);

    /// Sends the request for urlDownload through `transfer`. An unsafe storage or local path
    /// is refused: nothing is sent and the task holds a failed response.
    engine::Task<engine::HttpResponse> Fetch(const std::string& urlDownload, const std::string& localPath,
                                             engine::HttpTransfer& transfer) const;

    std::filesystem::path _localRoot;
};

}  // namespace app
