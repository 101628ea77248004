/*
 * Ties a transfer's life to a move-only handle: destruction and move assignment both go through
 * Cancel. Completion and Cancel work on the state shared with the worker and the posted
 * completion.
 */
#include "engine/net/HttpTransfer.h"

namespace engine {

HttpTransfer::HttpTransfer(HttpTransfer&& other) noexcept
    : _sink(std::move(other._sink)), _state(std::move(other._state)) {}

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept {
    if (this != &other) {
        Cancel();
        _sink = std::move(other._sink);
        _state = std::move(other._state);
    }
    return *this;
}

HttpTransfer::~HttpTransfer() { Cancel(); }

Task<HttpResponse> HttpTransfer::Completion() {
    if (!_state) return Task<HttpResponse>::FromException(std::make_exception_ptr(std::logic_error("Empty HTTP transfer")));
    if (_state->Done) return Task<HttpResponse>::FromResult(_state->Response);
    // Made on first demand; later calls share it, and the posted completion settles it.
    if (!_state->Completion) _state->Completion.emplace();
    return _state->Completion->GetTask();
}

void HttpTransfer::Cancel() {
    if (!_state) return;
    if (!_state->Done) {
        // The flag stops a completion already queued, which the sink can no longer reach.
        _state->Cancelled = true;
        if (auto sink = _sink.lock()) sink->Cancel(_state->Id);
    }
    _state.reset();
    _sink.reset();
}

}  // namespace engine
