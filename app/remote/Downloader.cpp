#include "app/remote/Downloader.h"

#include <fmt/format.h>

#include "app/remote/DropboxHelper.h"
#include "app/remote/StoragePath.h"
#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

namespace app {

using engine::HttpResponse;
using engine::Log;

std::filesystem::path Downloader::LocalRoot() const {
    return _localRoot.empty() ? engine::Runtime::Current().DataFolder() : _localRoot;
}

engine::Task<HttpResponse> Downloader::Fetch(const std::string& urlDownload, const std::string& localPath,
                                             engine::HttpTransfer& transfer) const {
    if (!StoragePath::IsSafeRelative(urlDownload) || !StoragePath::IsInside(LocalRoot(), localPath)) {
        HttpResponse refused;
        refused.Result = engine::HttpResult::DataProcessingError;
        refused.Error = fmt::format("Refused an unsafe path (storage \"{}\", local \"{}\")", urlDownload, localPath);
        return engine::Task<HttpResponse>::FromResult(std::move(refused));
    }
    transfer = DropboxHelper::Client().Send(DropboxHelper::GetRequestForFileDownload(urlDownload));
    return transfer.Completion();
}

void Downloader::DownloadJsons(std::string urlDownload, std::string localPath, int idJson) {
    StartRoutine(JsonsRoutine(std::move(urlDownload), std::move(localPath), idJson));
}

void Downloader::DownloadFile(std::string urlDownload, std::string localPathToMode, std::string filePathFromJson,
                              bool isIcon, bool isExportToGallery, std::function<void(bool)> onDownloadCompleted) {
    StartRoutine(FileRoutine(std::move(urlDownload), std::move(localPathToMode), std::move(filePathFromJson), isIcon,
                             isExportToGallery, std::move(onDownloadCompleted)));
}

void Downloader::DownloadFileRandomizer(std::string urlDownload, std::string localPath, std::string shortPath) {
    StartRoutine(RandomizerRoutine(std::move(urlDownload), std::move(localPath), std::move(shortPath)));
}

engine::Routine Downloader::JsonsRoutine(std::string urlDownload, std::string localPath, int idJson) {
    engine::HttpTransfer transfer;  // in this routine's frame: stopping the routine cancels it
    engine::Task<HttpResponse> fetch = Fetch(urlDownload, localPath, transfer);
    HttpResponse response = co_await fetch;
    if (!response.Ok()) {
        Log::Warning("{} {}", response.Error, urlDownload);
        co_await engine::WaitSeconds{FAILURE_WAIT_SECONDS};
        co_return;
    }
    try {
        engine::Files::WriteAllBytes(localPath, response.Body);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    DownloadEndContent.Raise(idJson);
}

engine::Routine Downloader::RandomizerRoutine(std::string urlDownload, std::string localPath, std::string shortPath) {
    engine::HttpTransfer transfer;  // in this routine's frame: stopping the routine cancels it
    engine::Task<HttpResponse> fetch = Fetch(urlDownload, localPath, transfer);
    HttpResponse response = co_await fetch;
    if (!response.Ok()) {
        Log::Warning(response.Error);
        co_await engine::WaitSeconds{FAILURE_WAIT_SECONDS};
        co_return;
    }
    try {
        engine::Files::WriteAllBytes(localPath, response.Body);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    DownloadEndRandomizer.Raise(shortPath);
}

engine::Routine Downloader::FileRoutine(std::string urlDownload, std::string localPathToMode,
                                        std::string filePathFromJson, bool isIcon, bool isExportToGallery,
                                        std::function<void(bool)> onDownloadCompleted) {
    engine::HttpTransfer transfer;  // in this routine's frame: stopping the routine cancels it
    engine::Task<HttpResponse> fetch = Fetch(urlDownload, localPathToMode, transfer);
    HttpResponse response = co_await fetch;
    bool landed = response.Ok();
    if (!landed) {
        Log::Warning("{} file Path {}", response.Error, filePathFromJson);
    } else {
        try {
            // The check runs with the write, off the main thread: a lookup of a missing
            // name waits on the folder's lock while other downloads rename into it.
            // Named, not a temporary inside co_await: g++ 12 destroys such temporaries twice.
            auto storeIfMissing = [path = localPathToMode, body = std::move(response.Body)] {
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
    if (!landed) {
        if (onDownloadCompleted) onDownloadCompleted(false);
        co_await engine::WaitSeconds{FAILURE_WAIT_SECONDS};
        co_return;
    }
    DownloadEndHandler.Raise(localPathToMode, filePathFromJson, isIcon, isExportToGallery);
    if (onDownloadCompleted) onDownloadCompleted(true);
}

}  // namespace app
