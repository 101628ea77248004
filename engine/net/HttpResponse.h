#pragma once
// HttpResponse: the outcome of one transfer, delivered on the main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

enum class HttpResult {
    InProgress,
    Success,              // 2xx status, body complete
    ConnectionError,      // no connection, timeout, connection lost mid-body
    ProtocolError,        // any non-2xx status, or a broken HTTP exchange
    DataProcessingError,  // the body could not be decoded or the request could not be built
};

struct HttpResponse {
    HttpResult Result = HttpResult::InProgress;
    long Status = 0;  // 0 when no status line arrived
    std::string Error;  // empty on success
    std::vector<uint8_t> Body;
    HttpFields Headers;  // response headers of the final response, in order

    bool Ok() const { return Result == HttpResult::Success; }
    std::string Text() const { return std::string(Body.begin(), Body.end()); }
    const std::string* FindHeader(std::string_view name) const;
};

}  // namespace engine
