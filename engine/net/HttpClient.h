#pragma once
// HttpClient: sends requests over libcurl's multi interface on one background thread
// and delivers every response on the main thread through a MainThreadQueue.
// Only http and https are spoken (redirects included); connections are reused and
// HTTP/2 is used where the server offers it.
#include <functional>
#include <memory>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

struct HttpClientOptions {
    long ConnectTimeoutSeconds = 30;  // http.connect_timeout_s
    long StallTimeoutSeconds = 60;    // http.stall_timeout_s: abort when no byte moved that long
    long MaxConnectionsPerHost = 8;   // further transfers queue (or share an HTTP/2 connection)
    /// The cap of a request that sets none (0: none), so no answer can grow without bound.
    uint64_t MaxBodyBytes = 0;
};

class HttpClient {
public:
    explicit HttpClient(MainThreadQueue& queue, HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Main thread. Starts the transfer; onDone (optional) runs on the main thread
    /// unless the handle is destroyed or cancelled first.
    HttpTransfer Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone = {});
    /// Main thread. The transfer runs to its end; the task never faults (see Result).
    Task<HttpResponse> SendAsync(HttpRequest request);

    const HttpClientOptions& Options() const { return _options; }
    MainThreadQueue& Queue() const { return _queue; }

private:
    class Worker;
    MainThreadQueue& _queue;
    HttpClientOptions _options;
    std::shared_ptr<Worker> _worker;
    uint64_t _nextId = 0;
};

}  // namespace engine
