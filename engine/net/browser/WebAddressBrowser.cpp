// Web addresses in the page: the browser's own URL parser stands in for libcurl's.
#include <emscripten.h>

#include "engine/net/WebAddress.h"

// 1 when the text parses as an absolute http or https address with a host.
EM_JS(int, BlockshelfIsWebAddress, (const char* text), {
    try {
        const url = new URL(UTF8ToString(text));
        return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

namespace engine {

std::string PercentEncode(std::string_view text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

bool IsWebAddress(std::string_view url) {
    if (url.empty()) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return BlockshelfIsWebAddress(std::string(url).c_str()) != 0;
}

}  // namespace engine
