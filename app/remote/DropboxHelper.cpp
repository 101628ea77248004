#include "app/remote/DropboxHelper.h"

#include "engine/core/Log.h"
#include "engine/encoding/Base64.h"
#include "engine/io/ParseJson.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

namespace app {

using engine::Log;

void DropboxHelper::Configure(StorageSettings settings, engine::HttpClient& client) {
    for (const std::string* secret : {&settings.AppSecret, &settings.RefreshToken})
        if (!secret->empty()) Log::RegisterSecret(*secret);
    if (!settings.AppKey.empty() || !settings.AppSecret.empty())
        Log::RegisterSecret(engine::Base64::Encode(settings.AppKey + ":" + settings.AppSecret));
    _settings = std::move(settings);
    _client = &client;
}

void DropboxHelper::Reset() {
    _settings = StorageSettings{};
    _client = nullptr;
    _tempRuntimeToken.clear();
    _tokenGeneration = 0;
    _refreshing.reset();
}

engine::HttpClient& DropboxHelper::Client() {
    if (!_client) throw std::logic_error("DropboxHelper is not configured: no HTTP client");
    return *_client;
}

namespace {

// The "error" code of a refusal, when it is a short plain word: nothing else of the
// answer is shown, since a refusal may echo what was sent.
std::string ErrorCodeOf(const nlohmann::json& body) {
    if (!body.is_object()) return {};
    auto error = body.find("error");
    if (error == body.end()) return {};
    const nlohmann::json* code = &*error;
    if (code->is_object() && code->contains(".tag")) code = &(*code)[".tag"];
    if (!code->is_string()) return {};
    std::string text = code->get<std::string>();
    if (text.empty() || text.size() > 64) return {};
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return {};
    return text;
}

}  // namespace

engine::Task<> DropboxHelper::Initialize() {
    if (_settings.RefreshToken.empty()) Log::Error("refreshToken should be defined before runtime");

    engine::HttpFields form{{"grant_type", "refresh_token"}, {"refresh_token", _settings.RefreshToken}};
    std::string credentials = engine::Base64::Encode(_settings.AppKey + ":" + _settings.AppSecret);
    engine::HttpRequest request = engine::HttpRequest::PostForm(_settings.ApiUrl + "/oauth2/token", form);
    request.SetHeader("Authorization", "Basic " + credentials);
    request.MaxBodyBytes = _settings.MaxJsonBytes;

    engine::HttpTransfer transfer = Client().Send(std::move(request));
    engine::Task<engine::HttpResponse> completion = transfer.Completion();
    engine::HttpResponse response = co_await completion;
    // A body that is not JSON faults the task; the token keeps its value. The message
    // names the position only: the parser's own would quote the text, token included.
    nlohmann::json body = engine::ParseJsonOrDiscarded(response.Text());
    if (!response.Ok()) {
        // Of an answer with an error status only the error code is shown, and nothing
        // of it is used: a refusal may echo what was sent or carry a token all the same.
        std::string code = ErrorCodeOf(body);
        Log::Error(code.empty() ? response.Error : response.Error + " (" + code + ")");
    }
    if (body.is_discarded()) {
        try {
            (void)engine::ParseJson(response.Text());
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error("The token answer is not JSON (byte " + std::to_string(e.byte) + ")");
        }
    }
    if (!response.Ok()) {
        _tempRuntimeToken.clear();
        co_return;
    }
    auto member = body.is_object() ? body.find("access_token") : body.end();
    if (body.is_object() && member != body.end() && member->is_string()) {
        _tempRuntimeToken = member->get<std::string>();
        if (!_tempRuntimeToken.empty()) Log::RegisterSecret(_tempRuntimeToken);
        ++_tokenGeneration;
    } else {
        _tempRuntimeToken.clear();
    }
}

engine::Task<> DropboxHelper::RefreshExpiredToken(uint64_t usedGeneration) {
    if (usedGeneration != _tokenGeneration) return engine::Task<>::Completed();
    if (!_refreshing || _refreshing->IsCompleted()) {
        Log::Warning("The storage access token expired; asking for a new one");
        _refreshing = Initialize();
        _refreshing->Observe();
    }
    return *_refreshing;
}

bool DropboxHelper::IsExpiredTokenAnswer(const engine::HttpResponse& response) {
    if (response.Status != 401) return false;
    nlohmann::json body = engine::ParseJsonOrDiscarded(response.Text());
    if (!body.is_object()) return false;
    if (auto summary = body.find("error_summary"); summary != body.end() && summary->is_string() &&
                                                    summary->get<std::string>().rfind("expired_access_token", 0) == 0)
        return true;
    return ErrorCodeOf(body) == "expired_access_token";
}

engine::HttpRequest DropboxHelper::GetRequestForFileDownload(const std::string& relativePathToFile) {
    engine::HttpRequest request = engine::HttpRequest::Get(_settings.ContentUrl + "/2/files/download");
    request.SetHeader("Authorization", "Bearer " + _tempRuntimeToken);
    request.SetHeader("Dropbox-API-Arg", "{\"path\": \"/" + EscapeForHeaderJson(relativePathToFile) + "\"}");
    return request;
}

std::string DropboxHelper::EscapeForHeaderJson(std::string_view text) {
    // A JSON string with everything past ASCII as \uXXXX (surrogate pairs above U+FFFF) and
    // a malformed sequence as U+FFFD; the quotes the library adds are the caller's.
    const std::string quoted =
        nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace app
