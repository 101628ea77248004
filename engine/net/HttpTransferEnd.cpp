/*
 * Carries a transfer from request check to delivery. HeaderError runs before sending,
 * SettleResponse turns the way the exchange ended into result and error, and PostCompletion hands
 * the response to the main thread.
 */
#include "engine/net/HttpTransferEnd.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// A line break would begin another header line, and a NUL would cut the text short wherever it is
// read as a C string.
bool IsSafeHeaderText(const std::string& text) {
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

}  // namespace

std::string HeaderError(const HttpRequest& request) {
    for (auto& [name, value] : request.Headers)
        if (!IsSafeHeaderText(name) || !IsSafeHeaderText(value) || name.empty() || name.find(':') != std::string::npos)
            return "Invalid header in request: " + name;
    return "";
}

void SettleResponse(HttpResponse& response, const TransferEnd& end) {
    response.Result = end.Transport;
    // Tested first because a capped read can still carry Transport Success and status 200, which
    // would otherwise pass as a good answer.
    if (end.TooLarge) {
        response.Result = HttpResult::DataProcessingError;
        response.Error = "The answer is larger than " + std::to_string(end.MaxBodyBytes) + " bytes; transfer stopped";
        response.Body.clear();
        response.Body.shrink_to_fit();
    } else if (end.Transport != HttpResult::Success) {
        response.Error = end.TransportError;
    } else if (response.Status < 200 || response.Status > 299) {
        response.Result = HttpResult::ProtocolError;
        response.Error = end.StatusLine.empty() ? "HTTP status " + std::to_string(response.Status) : end.StatusLine;
    }
}

void PostCompletion(MainThreadQueue& queue, std::shared_ptr<HttpTransferState> state, HttpResponse response) {
    queue.Post([state, response = std::move(response)]() mutable {
        if (state->Cancelled) return;
        // Set before the handler runs, so a handler that destroys or cancels its own handle no
        // longer marks the transfer cancelled.
        state->Done = true;
        state->Response = std::move(response);
        if (auto onDone = std::move(state->OnDone)) {
            try {
                onDone(state->Response);
            } catch (const std::exception& e) {
                Log::Error("HTTP completion handler failed: {}", e.what());
            }
        }
        if (state->Completion) state->Completion->SetResult(state->Response);
    });
    // Comes after Post, so the work is counted until its completion is queued.
    queue.EndWork();
}

}  // namespace engine::detail
