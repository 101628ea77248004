/*
 * Encodes text and checks addresses with libcurl's functions, whose allocations are owned by
 * unique_ptr with the matching free call, so each early return releases them.
 */
#include "engine/net/WebAddress.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct CurlFree {
    void operator()(char* p) const { curl_free(p); }
};
struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using CurlText = std::unique_ptr<char, CurlFree>;

}  // namespace

std::string PercentEncode(std::string_view text) {
    // curl_easy_escape takes length 0 as a request to call strlen, which an empty view's pointer
    // may not allow.
    if (text.empty()) return {};
    // The handle has been ignored since curl 7.82; the text may hold NUL bytes.
    CurlText out(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    if (!out) throw std::runtime_error("percent-encoding failed");
    return out.get();
}

bool IsWebAddress(std::string_view url) {
    // Runs before curl sees the address, since c_str() would end at an embedded NUL and only the
    // front part would be judged.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    if (url.empty()) return false;
    std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed) return false;
    const std::string text(url);
    // With no flags curl guesses no scheme, so "example.com/a" is refused.
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    char* raw = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return false;
    const CurlText scheme(raw);
    if (std::string_view(scheme.get()) != "http" && std::string_view(scheme.get()) != "https") return false;
    raw = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &raw, 0) != CURLUE_OK) return false;
    const CurlText host(raw);
    return host && *host.get() != '\0';
}

}  // namespace engine
