/*
 * Talks to the Dropbox HTTP API for a command-line run, sharing the app's token and
 * download-request code. Connect has to succeed before the other calls, because ListFiles,
 * Download and Upload use the token it obtains. Their requests go through Send, which turns the
 * asynchronous client into a blocking call by pumping the queue on the calling thread. Refused or
 * failed responses to connecting, listing and downloading become AccessError, while Upload throws
 * a plain runtime_error that concerns one file.
 */
#include "tools/blockshelf-catalog/StorageClient.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/remote/DropboxHelper.h"
#include "engine/io/Files.h"
#include "tools/blockshelf-catalog/FileSource.h"

namespace catalog_tool {

using Json = nlohmann::json;

// Gives the status alone unless the body holds a short error_summary without control characters. A
// 409 with "path/not_found/" becomes "status 409 (path/not_found/)"; a status of zero uses the
// response's own error text instead. Parsing is told not to throw, since an error body need not be
// JSON.
std::string ErrorSummary(const engine::HttpResponse& response) {
    std::string status = response.Status ? "status " + std::to_string(response.Status) : response.Error;
    Json body = Json::parse(response.Text(), nullptr, false);
    if (!body.is_object() || !body.contains("error_summary") || !body["error_summary"].is_string()) return status;
    std::string summary = body["error_summary"].get<std::string>();
    if (summary.size() > 120) return status;
    for (char c : summary)
        if (static_cast<unsigned char>(c) < 0x20) return status;
    return status + " (" + summary + ")";
}

StorageClient::StorageClient(app::StorageSettings settings) : _settings(settings), _client(_queue, settings.Http) {
    app::DropboxHelper::Configure(std::move(settings), _client);
}

// Runs before the members are destroyed, so the helper is reset while _client still exists.
StorageClient::~StorageClient() { app::DropboxHelper::Reset(); }

engine::HttpResponse StorageClient::Send(engine::HttpRequest request) {
    engine::HttpTransfer transfer = _client.Send(std::move(request));
    // The client delivers on this queue; a command line has no frame loop to pump it.
    while (!transfer.Done()) {
        // Sleeps only when nothing was waiting, so deliveries run promptly and an idle wait does
        // not spin.
        if (_queue.Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return transfer.Response();
}

void StorageClient::Connect() {
    engine::Task<> task = app::DropboxHelper::Initialize();
    while (!task.IsCompleted()) {
        if (_queue.Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    try {
        task.Result();
    } catch (const std::exception& e) {
        throw AccessError(std::string("the storage service gave no access token: ") + e.what());
    }
    // The task can end without an exception and still leave no token.
    if (!app::DropboxHelper::HasToken())
        throw AccessError("the storage service refused the credentials (storage.app_key, storage.app_secret, storage.refresh_token)");
}

// The request for "x" is never sent; an absent header gives an empty string.
std::string StorageClient::Authorization() const {
    // The app builds the authorized request; its header carries this run's token.
    engine::HttpRequest probe = app::DropboxHelper::GetRequestForFileDownload("x");
    const std::string* header = probe.FindHeader("Authorization");
    return header ? *header : "";
}

std::map<std::string, std::string> StorageClient::ListFiles() {
    std::map<std::string, std::string> files;
    engine::HttpRequest request;
    request.Method = "POST";
    request.Url = _settings.ApiUrl + "/2/files/list_folder";
    request.SetHeader("Authorization", Authorization());
    request.SetHeader("Content-Type", "application/json");
    request.Body = Json({{"path", ""}, {"recursive", true}}).dump();
    request.MaxBodyBytes = _settings.MaxJsonBytes;
    for (;;) {
        // Send gets a copy, so the method, headers and size cap carry over, and only the address
        // and body change for later pages.
        engine::HttpResponse response = Send(request);
        if (!response.Ok()) throw AccessError("the storage folder cannot be listed: " + ErrorSummary(response));
        Json page = Json::parse(response.Text(), nullptr, false);
        if (!page.is_object() || !page.contains("entries") || !page["entries"].is_array())
            throw AccessError("the storage folder's listing is not what the service sends");
        for (const auto& entry : page["entries"]) {
            if (entry.value(".tag", "") != "file" || !entry.contains("path_lower") || !entry["path_lower"].is_string()) continue;
            std::string path = entry["path_lower"].get<std::string>();
            // Turns "/mods/a.tex" into "mods/a.tex", the storage-relative form Publish looks up.
            if (path.starts_with("/")) path.erase(0, 1);
            files[path] = entry.value("content_hash", "");
        }
        if (!page.value("has_more", false)) return files;
        request.Url = _settings.ApiUrl + "/2/files/list_folder/continue";
        request.Body = Json({{"cursor", page.value("cursor", "")}}).dump();
    }
}

bool StorageClient::Download(const std::string& relative, const std::filesystem::path& local) {
    engine::HttpRequest request = app::DropboxHelper::GetRequestForFileDownload(relative);
    // The largest of the app's caps: a file over the smaller ones still arrives whole, so
    // check reports it; one over this one stops the check.
    request.MaxBodyBytes = std::max({_settings.MaxJsonBytes, _settings.MaxFileBytes, _settings.MaxImageBytes});
    engine::HttpResponse response = Send(std::move(request));
    // Dropbox answers 409 for an error of the call itself, such as a path that does not exist;
    // here it counts as absent, not as a failure.
    if (response.Status == 409) return false;
    if (!response.Ok()) throw AccessError(relative + " cannot be downloaded: " + ErrorSummary(response));
    std::filesystem::create_directories(local.parent_path());
    engine::Files::WriteAllBytes(local, response.Body);
    return true;
}

std::string StorageClient::Upload(const std::string& relative, const std::vector<uint8_t>& bytes) {
    engine::HttpRequest request;
    request.Method = "POST";
    request.Url = _settings.ContentUrl + "/2/files/upload";
    request.SetHeader("Authorization", Authorization());
    // The arguments travel in a header, so the path is escaped for one. Overwrite replaces the old
    // file, and with autorename off the service does not keep the new bytes under another name.
    request.SetHeader("Dropbox-API-Arg", "{\"path\": \"/" + app::DropboxHelper::EscapeForHeaderJson(relative) +
                                             "\", \"mode\": \"overwrite\", \"autorename\": false, \"mute\": true}");
    request.SetHeader("Content-Type", "application/octet-stream");
    request.Body.assign(bytes.begin(), bytes.end());
    // Caps the reply, not the bytes sent.
    request.MaxBodyBytes = _settings.MaxJsonBytes;
    engine::HttpResponse response = Send(std::move(request));
    if (!response.Ok()) throw std::runtime_error(ErrorSummary(response));
    Json meta = Json::parse(response.Text(), nullptr, false);
    return meta.is_object() ? meta.value("content_hash", "") : "";
}

}  // namespace catalog_tool
