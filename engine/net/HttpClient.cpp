/*
 * Runs HTTP transfers on one worker thread that drives a curl multi handle. Send and SendAsync
 * count the work on the main-thread queue, put a job on a locked list and wake the worker; the
 * worker prepares it, lets curl fill the response through the callbacks, and posts the settled
 * result back to that queue. The mutex guards the incoming list, the cancel list and the stop
 * flag, which are what the threads share inside the worker. A transfer that ends without a
 * delivery must still call EndWork.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/HttpTransferEnd.h"

namespace engine {

namespace {

using State = detail::HttpTransferState;

void GlobalInit() {
    static std::once_flag once;
    // call_once stays open when the function throws, so the next client tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");
    });
}

HttpResult ResultOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpResult::Success;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_HTTP_RETURNED_ERROR: return HttpResult::ProtocolError;
        case CURLE_BAD_CONTENT_ENCODING:
        // Also what curl reports when OnBody returns 0 for a chunk, so an oversized or cancelled
        // body lands here.
        case CURLE_WRITE_ERROR:
        case CURLE_OUT_OF_MEMORY:
        case CURLE_FILESIZE_EXCEEDED: return HttpResult::DataProcessingError;
        default: return HttpResult::ConnectionError;
    }
}

}  // namespace

class HttpClient::Worker : public detail::HttpCancelSink {
public:
    Worker(MainThreadQueue& queue, const HttpClientOptions& options) : _queue(queue), _options(options) {
        GlobalInit();
        _multi = curl_multi_init();
        if (!_multi) throw std::runtime_error("curl_multi_init failed");
        curl_multi_setopt(_multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
        curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, options.MaxConnectionsPerHost);
        // Started last, because Run uses the multi handle at once.
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() override {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // Without the wake-up the worker could sleep in poll for up to a second before seeing
        // _stop. The join must come before the cleanup, as Run still removes handles on its way
        // out.
        curl_multi_wakeup(_multi);
        _thread.join();
        curl_multi_cleanup(_multi);
    }

    void Add(std::shared_ptr<State> state, HttpRequest request) {
        auto job = std::make_unique<Job>();
        job->Transfer = std::move(state);
        job->Request = std::move(request);
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(_multi);
    }

    void Cancel(uint64_t id) override {
        {
            std::lock_guard lock(_mutex);
            // Only noted here: curl handles may not be used from two threads at once, so the
            // worker takes the transfer out.
            _cancels.push_back(id);
        }
        curl_multi_wakeup(_multi);
    }

private:
    // Lives on the heap at a fixed address, since curl keeps pointers to it and to ErrorBuffer
    // while the unique_ptr moves between owners.
    struct Job {
        std::shared_ptr<State> Transfer;
        HttpRequest Request;
        CURL* Easy = nullptr;
        curl_slist* HeaderList = nullptr;
        HttpResponse Response;
        std::string StatusLine;
        char ErrorBuffer[CURL_ERROR_SIZE] = {};
        bool TooLarge = false;

        ~Job() {
            // The handle goes first: it refers to the header list, which curl does not copy.
            if (Easy) curl_easy_cleanup(Easy);
            if (HeaderList) curl_slist_free_all(HeaderList);
        }
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        if (job->Transfer->Cancelled.load(std::memory_order_relaxed)) return 0;  // stops at once
        // The cap counts decoded bytes: a small compressed answer may unpack to gigabytes.
        uint64_t cap = job->Request.MaxBodyBytes;
        // With a cap of 1000 and 900 bytes held, a chunk of 100 fits and one of 101 stops the
        // transfer. A cap of 0 means no limit.
        if (cap && job->Response.Body.size() + size * count > cap) {
            job->TooLarge = true;
            return 0;
        }
        job->Response.Body.insert(job->Response.Body.end(), data, data + size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response begins (redirect, 100 Continue): only the last one counts.
            job->StatusLine = line;
            job->Response.Headers.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // Splits at the first colon, so "X-Peer: a:80" gives "X-Peer" and "a:80". Repeated
            // headers stay separate entries; lines without a colon, such as the closing blank one,
            // are passed over.
            size_t start = colon + 1;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
            job->Response.Headers.emplace_back(line.substr(0, colon), line.substr(start));
        }
        // curl takes any other count as an error and ends the transfer.
        return size * count;
    }

    /// Worker thread. False when the request cannot be sent as given.
    bool Prepare(Job& job) {
        const HttpRequest& r = job.Request;
        // Checked before the handle is made, so Easy stays null and Finish can tell that the
        // request was never sent.
        if (std::string error = detail::HeaderError(r); !error.empty()) {
            job.Response.Error = std::move(error);
            return false;
        }
        job.Easy = curl_easy_init();
        if (!job.Easy) {
            job.Response.Error = "curl_easy_init failed";
            return false;
        }
        CURL* e = job.Easy;
        curl_easy_setopt(e, CURLOPT_URL, r.Url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps a redirect from leading curl to file: or another of its protocols.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
        // Waiting for a connection to learn whether it multiplexes pays only where it can:
        // HTTP/2 is negotiated over TLS alone. Over plain HTTP every transfer would wait for
        // the first one's answer, so one that hangs would hold all the others back.
        if (r.Url.rfind("https://", 0) == 0) curl_easy_setopt(e, CURLOPT_PIPEWAIT, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, _options.ConnectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // There is no limit on total time: a transfer is ended when it stays below 1 byte per
        // second for the whole stall time, so a slow but moving download goes on.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, _options.StallTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.ErrorBuffer);
        // Ends the transfer early when the announced length is too big; OnBody catches what was
        // not announced.
        if (r.MaxBodyBytes) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.MaxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
        if (r.Method == "POST") {
            // The size must be set before the copy: otherwise curl measures with strlen and cuts a
            // body at its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.Body.c_str());
        } else if (r.Method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (r.Method != "GET") {
            // Changes only the method word; a body is attached when there is one. GET and HEAD
            // never send Request.Body.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.Method.c_str());
            if (!r.Body.empty()) {
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.Body.c_str());
            }
        }
        for (auto& [name, value] : r.Headers) {
            // "Name;" is curl's way to send a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            job.HeaderList = curl_slist_append(job.HeaderList, line.c_str());
        }
        // An Expect header without a value removes curl's own "Expect: 100-continue", which could
        // hold an upload back until the server answers.
        job.HeaderList = curl_slist_append(job.HeaderList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.HeaderList);
        return true;
    }

    // Takes a job already out of the multi handle, or one that Prepare refused, and frees it on
    // return. For a refused job the code is ignored and the error Prepare stored is kept.
    void Finish(std::unique_ptr<Job> job, CURLcode code) {
        HttpResponse& response = job->Response;
        if (job->Easy) {
            long status = 0;
            curl_easy_getinfo(job->Easy, CURLINFO_RESPONSE_CODE, &status);
            response.Status = status;
            detail::TransferEnd end;
            end.Transport = ResultOf(code);
            end.TooLarge = job->TooLarge || code == CURLE_FILESIZE_EXCEEDED;
            end.MaxBodyBytes = job->Request.MaxBodyBytes;
            if (code != CURLE_OK) end.TransportError = job->ErrorBuffer[0] ? job->ErrorBuffer : curl_easy_strerror(code);
            end.StatusLine = job->StatusLine;
            detail::SettleResponse(response, end);
        } else {
            response.Result = HttpResult::DataProcessingError;
        }
        detail::PostCompletion(_queue, std::move(job->Transfer), std::move(response));
    }

    void TakeQueued() {
        std::vector<std::unique_ptr<Job>> incoming;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard lock(_mutex);
            // Swapped out so the lock is held only briefly and Send does not wait while requests
            // are prepared.
            incoming.swap(_incoming);
            cancels.swap(_cancels);
        }
        // New jobs go before cancels: a cancel queued just after its job then finds it in _active.
        for (auto& job : incoming) {
            if (job->Transfer->Cancelled) {
                _queue.EndWork();
                continue;
            }
            if (!Prepare(*job)) {
                Finish(std::move(job), CURLE_OK);
                continue;
            }
            uint64_t id = job->Transfer->Id;
            curl_multi_add_handle(_multi, job->Easy);
            _active.emplace(id, std::move(job));
        }
        for (uint64_t id : cancels) {
            auto it = _active.find(id);
            if (it == _active.end()) continue;  // done already, or never started
            // The handle must leave the multi handle before the erase, whose Job destructor cleans
            // it up.
            curl_multi_remove_handle(_multi, it->second->Easy);
            _active.erase(it);
            _queue.EndWork();
        }
    }

    void Run() {
        for (;;) {
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
            }
            TakeQueued();
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                // Read before the remove call, after which msg is no longer valid.
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(_multi, msg->easy_handle);
                auto it = _active.find(raw->Transfer->Id);
                // Moved out before the erase, which would otherwise destroy the job Finish needs.
                auto job = std::move(it->second);
                _active.erase(it);
                Finish(std::move(job), code);
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        // Shutting down: nothing more is delivered.
        for (auto& [id, job] : _active) {
            curl_multi_remove_handle(_multi, job->Easy);
            _queue.EndWork();
        }
        _active.clear();
        std::lock_guard lock(_mutex);
        // Jobs never started were counted by BeginWork too.
        for (size_t i = 0; i < _incoming.size(); ++i) _queue.EndWork();
        _incoming.clear();
    }

    MainThreadQueue& _queue;
    HttpClientOptions _options;
    CURLM* _multi = nullptr;
    std::thread _thread;
    std::mutex _mutex;
    bool _stop = false;
    std::vector<std::unique_ptr<Job>> _incoming;
    std::vector<uint64_t> _cancels;
    std::unordered_map<uint64_t, std::unique_ptr<Job>> _active;  // worker thread only
};

HttpClient::HttpClient(MainThreadQueue& queue, HttpClientOptions options)
    : _queue(queue), _options(options), _worker(std::make_shared<Worker>(queue, options)) {}

HttpClient::~HttpClient() = default;

HttpTransfer HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
    auto state = std::make_shared<State>();
    state->Id = ++_nextId;
    state->OnDone = std::move(onDone);
    // Zero asks for the client's default; if that is zero too, there is no cap.
    if (request.MaxBodyBytes == 0) request.MaxBodyBytes = _options.MaxBodyBytes;
    // Counted before Add, since the worker may finish the transfer before Send returns.
    _queue.BeginWork();
    _worker->Add(state, std::move(request));
    return HttpTransfer(_worker, std::move(state));
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    auto state = std::make_shared<State>();
    state->Id = ++_nextId;
    state->Completion.emplace();
    // Taken before the state is handed over, after which the worker may complete it at any time.
    Task<HttpResponse> task = state->Completion->GetTask();
    _queue.BeginWork();
    _worker->Add(std::move(state), std::move(request));
    return task;
}

}  // namespace engine
