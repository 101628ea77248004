// The browser's HttpClient: every transfer is a fetch() on the page's event loop, so no
// thread is needed. The same caps and timeouts as the desktop: the connect timeout runs
// until the answer's headers arrive, the stall timeout restarts with every chunk, and the
// body cap stops the read as soon as it is passed. Completions are posted to the queue,
// so they run in the next frame's pump as the desktop's do.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransferEnd.h"

using engine::HttpResult;

// Starts fetch number `id`. Headers come as "name\nvalue\n" pairs. The answer comes back
// through BlockshelfFetchDone, at most once, with how the exchange ended (0: it ran to its
// end, then `text` is the status line or empty; 1: it failed, `text` says why; 2: the body
// passed the cap); a cancelled transfer never answers.
EM_JS(void, BlockshelfFetchStart,
      (int id, const char* method, const char* url, const char* headers, const uint8_t* body, int bodyLength,
       double maxBytes, double connectMs, double stallMs),
      {
          const transfers = Module.blockshelfFetches || (Module.blockshelfFetches = new Map());
          const controller = new AbortController();
          const entry = {controller : controller, timer : 0, reason : ''};
          transfers.set(id, entry);
          const arm = function(ms, why) {
              clearTimeout(entry.timer);
              if (ms > 0) entry.timer = setTimeout(function() { entry.reason = why; controller.abort(); }, ms);
          };
          const toHeap = function(text) {
              const size = lengthBytesUTF8(text) + 1;
              const at = _malloc(size);
              stringToUTF8(text, at, size);
              return at;
          };
          const finish = function(ending, status, text, fields, chunks, total) {
              clearTimeout(entry.timer);
              if (transfers.get(id) !== entry) return;
              transfers.delete(id);
              const bodyAt = total > 0 ? _malloc(total) : 0;
              let at = bodyAt;
              for (const chunk of chunks) {
                  HEAPU8.set(chunk, at);
                  at += chunk.length;
              }
              _BlockshelfFetchDone(id, ending, status, toHeap(text), toHeap(fields), bodyAt, total);
          };
          const lines = UTF8ToString(headers).split('\n');
          const init = {method : UTF8ToString(method), headers : [], signal : controller.signal, redirect : 'follow'};
          for (let i = 0; i + 1 < lines.length; i += 2) init.headers.push([ lines[i], lines[i + 1] ]);
          if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
          arm(connectMs, 'no answer within ' + connectMs / 1000 + ' s');
          fetch(UTF8ToString(url), init)
              .then(async function(response) {
                  let fields = '';
                  response.headers.forEach(function(value, name) { fields += name + '\n' + value + '\n'; });
                  const chunks = [];
                  let total = 0;
                  arm(stallMs, 'no byte moved for ' + stallMs / 1000 + ' s');
                  const reader = response.body ? response.body.getReader() : null;
                  while (reader) {
                      const part = await reader.read();
                      if (part.done) break;
                      total += part.value.length;
                      if (maxBytes > 0 && total > maxBytes) {
                          controller.abort();
                          finish(2, response.status, '', fields, [], 0);
                          return;
                      }
                      chunks.push(part.value);
                      arm(stallMs, 'no byte moved for ' + stallMs / 1000 + ' s');
                  }
                  const line = response.statusText ? 'HTTP status ' + response.status + ' ' + response.statusText : '';
                  finish(0, response.status, line, fields, chunks, total);
              })
              .catch(function(e) {
                  finish(1, 0, entry.reason ? entry.reason : String(e && e.message ? e.message : e), '', [], 0);
              });
      });

EM_JS(void, BlockshelfFetchCancel, (int id), {
    const transfers = Module.blockshelfFetches;
    const entry = transfers && transfers.get(id);
    if (!entry) return;
    transfers.delete(id);
    clearTimeout(entry.timer);
    entry.controller.abort();
});

namespace engine {

namespace {

using State = detail::HttpTransferState;

/// Who waits for a fetch's answer; the page's callback finds it through the registry.
class FetchWaiter {
public:
    virtual ~FetchWaiter() = default;
    virtual void Complete(uint64_t transferId, HttpResponse response) = 0;
};

struct FetchOwner {
    std::weak_ptr<FetchWaiter> Waiter;
    uint64_t TransferId = 0;
    uint64_t MaxBodyBytes = 0;
};

/// Fetch ids are unique across clients: each client numbers its transfers from 1.
std::unordered_map<int, FetchOwner>& Registry() {
    static std::unordered_map<int, FetchOwner> registry;
    return registry;
}

int NextFetchId() {
    static int next = 0;
    return ++next;
}

}  // namespace

class HttpClient::Worker : public detail::HttpCancelSink, public FetchWaiter, public std::enable_shared_from_this<Worker> {
public:
    Worker(MainThreadQueue& queue, const HttpClientOptions& options) : _queue(queue), _options(options) {}

    ~Worker() override {
        // Shutting down: nothing more is delivered.
        for (auto& [id, active] : _active) {
            BlockshelfFetchCancel(active.FetchId);
            Registry().erase(active.FetchId);
            _queue.EndWork();
        }
    }

    void Add(std::shared_ptr<State> state, const HttpRequest& request) {
        if (std::string error = detail::HeaderError(request); !error.empty()) {
            HttpResponse response;
            response.Result = HttpResult::DataProcessingError;
            response.Error = std::move(error);
            detail::PostCompletion(_queue, std::move(state), std::move(response));
            return;
        }
        std::string fields;
        for (auto& [name, value] : request.Headers) fields += name + "\n" + value + "\n";
        const int fetchId = NextFetchId();
        Registry()[fetchId] = {weak_from_this(), state->Id, request.MaxBodyBytes};
        _active.emplace(state->Id, Active{state, fetchId});
        BlockshelfFetchStart(fetchId, request.Method.c_str(), request.Url.c_str(), fields.c_str(),
                             reinterpret_cast<const uint8_t*>(request.Body.data()), static_cast<int>(request.Body.size()),
                             static_cast<double>(request.MaxBodyBytes), _options.ConnectTimeoutSeconds * 1000.0,
                             _options.StallTimeoutSeconds * 1000.0);
    }

    void Cancel(uint64_t id) override {
        auto it = _active.find(id);
        if (it == _active.end()) return;  // done already
        BlockshelfFetchCancel(it->second.FetchId);
        Registry().erase(it->second.FetchId);
        _active.erase(it);
        _queue.EndWork();
    }

    /// The page's answer to transfer `id`; main thread.
    void Complete(uint64_t id, HttpResponse response) override {
        auto it = _active.find(id);
        if (it == _active.end()) return;
        auto state = std::move(it->second.Transfer);
        _active.erase(it);
        detail::PostCompletion(_queue, std::move(state), std::move(response));
    }

private:
    struct Active {
        std::shared_ptr<State> Transfer;
        int FetchId = 0;
    };

    MainThreadQueue& _queue;
    HttpClientOptions _options;
    std::unordered_map<uint64_t, Active> _active;
};

HttpClient::HttpClient(MainThreadQueue& queue, HttpClientOptions options)
    : _queue(queue), _options(options), _worker(std::make_shared<Worker>(queue, options)) {}

HttpClient::~HttpClient() = default;

HttpTransfer HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
    auto state = std::make_shared<State>();
    state->Id = ++_nextId;
    state->OnDone = std::move(onDone);
    if (request.MaxBodyBytes == 0) request.MaxBodyBytes = _options.MaxBodyBytes;
    _queue.BeginWork();
    _worker->Add(state, request);
    return HttpTransfer(_worker, std::move(state));
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    auto state = std::make_shared<State>();
    state->Id = ++_nextId;
    state->Completion.emplace();
    Task<HttpResponse> task = state->Completion->GetTask();
    if (request.MaxBodyBytes == 0) request.MaxBodyBytes = _options.MaxBodyBytes;
    _queue.BeginWork();
    _worker->Add(std::move(state), request);
    return task;
}

namespace {

void DeliverFetch(int fetchId, HttpResponse response, detail::TransferEnd end) {
    auto& registry = Registry();
    auto it = registry.find(fetchId);
    if (it == registry.end()) return;
    FetchOwner owner = it->second;
    registry.erase(it);
    // The cap the request had is its transfer's; the page's answer does not carry it.
    end.MaxBodyBytes = owner.MaxBodyBytes;
    detail::SettleResponse(response, end);
    if (auto waiter = owner.Waiter.lock()) waiter->Complete(owner.TransferId, std::move(response));
}

}  // namespace

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void BlockshelfFetchDone(int id, int ending, int status, char* text, char* fields,
                                                         uint8_t* body, int bodyLength) {
    engine::HttpResponse response;
    response.Status = status;
    engine::detail::TransferEnd end;
    if (ending == 0) end.StatusLine = text;
    else if (ending == 1) {
        end.Transport = HttpResult::ConnectionError;
        end.TransportError = text;
    } else {
        end.TooLarge = true;
    }
    const std::string lines = fields;
    for (size_t at = 0; at < lines.size();) {
        size_t nameEnd = lines.find('\n', at);
        if (nameEnd == std::string::npos) break;
        size_t valueEnd = lines.find('\n', nameEnd + 1);
        if (valueEnd == std::string::npos) break;
        response.Headers.emplace_back(lines.substr(at, nameEnd - at), lines.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        at = valueEnd + 1;
    }
    if (body) response.Body.assign(body, body + bodyLength);
    std::free(text);
    std::free(fields);
    std::free(body);
    engine::DeliverFetch(id, std::move(response), std::move(end));
}
