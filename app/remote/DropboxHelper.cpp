#include "app/remote/DropboxHelper.h"

#include <nlohmann/json.hpp>
#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/encoding/Base64.h"
#include "engine/io/ParseJson.h"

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
    std::string out;
    out.reserve(text.size());
    auto hex4 = [&](uint32_t unit) {
        static constexpr char HEX[] = "0123456789abcdef";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(unit >> shift) & 15];
    };
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            hex4(c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            // Decode one UTF-8 sequence; a malformed one becomes U+FFFD.
            int length = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
            uint32_t cp = length == 4 ? c & 0x07 : length == 3 ? c & 0x0f : c & 0x1f;
            bool valid = length > 0 && i + length <= text.size();
            for (int k = 1; valid && k < length; ++k) {
                auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xc0) == 0x80;
                cp = (cp << 6) | (next & 0x3f);
            }
            if (valid && ((length == 3 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) || (length == 4 && (cp < 0x10000 || cp > 0x10ffff))))
                valid = false;
            if (!valid) {
                hex4(0xfffd);
                ++i;
                continue;
            }
            if (cp >= 0x10000) {
                cp -= 0x10000;
                hex4(0xd800 + (cp >> 10));
                hex4(0xdc00 + (cp & 0x3ff));
            } else {
                hex4(cp);
            }
            i += length;
        }
    }
    return out;
}

}  // namespace app
