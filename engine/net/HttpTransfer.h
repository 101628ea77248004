#pragma once
// HttpTransfer: the sender's handle on one request in flight. Destroying it (or
// Cancel) before completion cancels the transfer; its callback then never runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient;

namespace detail {
/// What a handle tells the client's worker; the worker may be gone already.
class HttpCancelSink {
public:
    virtual ~HttpCancelSink() = default;
    virtual void Cancel(uint64_t id) = 0;
};

/// Shared by the handle, the client's worker and the posted completion.
struct HttpTransferState {
    uint64_t Id = 0;
    std::atomic<bool> Cancelled{false};
    // Main thread only from here on.
    bool Done = false;
    HttpResponse Response;
    std::function<void(const HttpResponse&)> OnDone;
    std::optional<TaskCompletionSource<HttpResponse>> Completion;
};
}  // namespace detail

class [[nodiscard]] HttpTransfer {
public:
    HttpTransfer() = default;
    HttpTransfer(HttpTransfer&& other) noexcept;
    HttpTransfer& operator=(HttpTransfer&& other) noexcept;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    bool Valid() const { return static_cast<bool>(_state); }
    /// The response has been delivered on the main thread.
    bool Done() const { return _state && _state->Done; }
    /// Valid once Done().
    const HttpResponse& Response() const { return _state->Response; }
    /// Completes on the main thread with the response; never faults.
    Task<HttpResponse> Completion();
    /// Stops the transfer if it is still running; no callback follows.
    void Cancel();

private:
    friend class HttpClient;
    HttpTransfer(std::weak_ptr<detail::HttpCancelSink> sink, std::shared_ptr<detail::HttpTransferState> state)
        : _sink(std::move(sink)), _state(std::move(state)) {}

    std::weak_ptr<detail::HttpCancelSink> _sink;
    std::shared_ptr<detail::HttpTransferState> _state;
};

}  // namespace engine
