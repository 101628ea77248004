#include "engine/net/HttpRequest.h"

#include <cctype>

#include "engine/encoding/Ascii.h"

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
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string FormUrlEncode(const HttpFields& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += FormUrlEncode(name);
        out += '=';
        out += FormUrlEncode(value);
    }
    return out;
}

}  // namespace engine
