#pragma once
// HttpRequest: a request described but not sent; HttpClient sends it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    HttpFields Headers;  // sent in this order
    std::string Body;
    /// The most body bytes taken, after any content decoding (0: no cap). A larger answer
    /// stops the transfer and fails it as a data-processing error.
    uint64_t MaxBodyBytes = 0;

    static HttpRequest Get(std::string url);
    /// POST with an application/x-www-form-urlencoded body built from the fields in order.
    static HttpRequest PostForm(std::string url, const HttpFields& fields);

    /// Replaces a header of that name (case-insensitive) or appends it.
    void SetHeader(std::string name, std::string value);
    /// The header's value, or nullptr.
    const std::string* FindHeader(std::string_view name) const;
};

/// Percent-encoding of a form field (RFC 3986 unreserved characters kept, blank as "+").
std::string FormUrlEncode(std::string_view text);
std::string FormUrlEncode(const HttpFields& fields);

}  // namespace engine
