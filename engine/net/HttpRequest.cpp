/*
 * Builds requests and form bodies without sending anything. PostForm encodes the fields into Body
 * and labels it through SetHeader, which matches names by the same case-blind comparison as
 * FindHeader.
 */
#include "engine/net/HttpRequest.h"

#include "engine/encoding/Ascii.h"
#include "engine/net/WebAddress.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.Url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpFields& fields) {
    HttpRequest r;
    r.Method = "POST";
    r.Url = std::move(url);
    r.Body = FormUrlEncode(fields);
    r.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    return r;
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [n, v] : Headers)
        if (Ascii::EqualsIgnoreCase(n, name)) {
            // The entry keeps its place and its first spelling, so setting "content-type" after
            // "Content-Type" changes the value alone.
            v = std::move(value);
            return;
        }
    Headers.emplace_back(std::move(name), std::move(value));
}

const std::string* HttpRequest::FindHeader(std::string_view name) const {
    for (auto& [n, v] : Headers)
        if (Ascii::EqualsIgnoreCase(n, name)) return &v;
    return nullptr;
}

std::string FormUrlEncode(std::string_view text) {
    // A form writes a blank as "+"; a "+" of the text is already %2B.
    std::string encoded = PercentEncode(text);
    std::string out;
    out.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        // A percent sign in the text is already %25 here, so "%20" can only stand for a blank: "a
        // b%20" is encoded as "a%20b%2520" and leaves as "a+b%2520".
        if (encoded.compare(i, 3, "%20") == 0) {
            out += '+';
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

std::string FormUrlEncode(const HttpFields& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        // An empty list gives an empty body, without a stray "&".
        if (!out.empty()) out += '&';
        out += FormUrlEncode(name);
        out += '=';
        out += FormUrlEncode(value);
    }
    return out;
}

}  // namespace engine
