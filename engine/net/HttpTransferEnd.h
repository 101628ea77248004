#pragma once
// What both HTTP back ends (libcurl on the desktop, fetch in the browser) do alike once a
// transfer ends: the check of a request's headers, the mapping of how it ended to the
// response's result and error, and the delivery on the main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
class MainThreadQueue;
}

namespace engine::detail {

/// Why a request cannot be sent as given (a header with a line break, a NUL, a colon in
/// its name, or no name), or "" when it can.
std::string HeaderError(const HttpRequest& request);

/// How a transfer ended, in the back end's terms.
struct TransferEnd {
    /// Success when the exchange ran to its end (whatever the status), else why not.
    HttpResult Transport = HttpResult::Success;
    /// The back end's words for a failed exchange.
    std::string TransportError;
    /// The body passed the request's cap and the read was stopped.
    bool TooLarge = false;
    uint64_t MaxBodyBytes = 0;
    /// The answer's status line ("HTTP/1.1 404 Not Found"); "" to name the status alone.
    std::string StatusLine;
};

/// Sets the response's result and error from how the transfer ended and its status: a
/// body past the cap is dropped, a status outside 2xx is a protocol error.
void SettleResponse(HttpResponse& response, const TransferEnd& end);

/// Posts the response to the main thread, where the callback and then the task get it,
/// unless the transfer was cancelled first. Ends the queue's count of work for it.
void PostCompletion(MainThreadQueue& queue, std::shared_ptr<HttpTransferState> state, HttpResponse response);

}  // namespace engine::detail
