// A page that exercises the browser back ends in a real browser: HTTP through fetch
// (success, status, cap, refused, stall, cancel, a POST), the hand-over and the gallery
// as downloads, the clipboard, and the data folder kept across a reload. The driver
// (run-check.mjs) opens it, reads window.blockshelfCheck and checks the downloads.
#include <emscripten.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/io/Files.h"
#include "engine/io/browser/PersistedFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/GameHandOver.h"
#include "engine/platform/browser/BrowserClipboard.h"
#include "engine/platform/browser/BrowserDownload.h"

using namespace engine;

// Reads the phase from the page's query string. A missing or empty value counts as 1, the phase
// that writes; main takes other values as the phase after the reload.
EM_JS(int, CheckPhase, (), { return Number(new URLSearchParams(location.search).get('phase') || '1'); });

// Creates the result object on first use, so it does not matter which check reports first. The
// texts are copied into JavaScript strings during the call, while the C strings still exist, and
// the detail is kept for failures alone.
EM_JS(void, CheckReport, (const char* name, int ok, const char* detail), {
    const check = window.blockshelfCheck || (window.blockshelfCheck = {done : false, passed : [], failed : []});
    if (ok)
        check.passed.push(UTF8ToString(name));
    else
        check.failed.push(UTF8ToString(name) + ': ' + UTF8ToString(detail));
});

// Creates the object too, so a run that reported no check still ends with done set.
EM_JS(void, CheckDone, (), {
    const check = window.blockshelfCheck || (window.blockshelfCheck = {done : false, passed : [], failed : []});
    check.done = true;
});

namespace {

const std::string DATA = "/data";
const std::string KEPT = DATA + "/kept/settings.json";
// Holds a two-byte UTF-8 character, so the comparison after the reload also notices a change of
// encoding.
const std::string KEPT_TEXT = "{\"kept\": \"across a reload \xc3\xa9\"}";

// Declared before the client that uses it, so it is destroyed after it.
MainThreadQueue g_queue;
std::unique_ptr<HttpClient> g_http;
// The steps run one after another. Each is given a function it has to call once when it has
// finished: without the call the run stops there, and a second call would start two steps side by
// side.
std::vector<std::function<void(std::function<void()>)>> g_steps;
size_t g_next = 0;
int g_frames = 0;

void Expect(const std::string& name, bool ok, const std::string& detail = "") {
    CheckReport(name.c_str(), ok ? 1 : 0, detail.c_str());
}

// Starts the next step, or reports the end when none is left. A finished step posts RunNext to the
// queue instead of calling it, so steps do not nest inside one another's callbacks.
void RunNext() {
    if (g_next >= g_steps.size()) {
        CheckDone();
        return;
    }
    // The index moves on before the step runs, so whatever the step does, the next RunNext finds
    // the following one.
    auto step = g_steps[g_next++];
    step([] { g_queue.Post(RunNext); });
}

std::string Describe(const HttpResponse& r) {
    return std::string(HttpResultName(r.Result)) + " status " + std::to_string(r.Status) + " " + r.Error + " (" +
           std::to_string(r.Body.size()) + " bytes)";
}

/// A GET whose answer `check` judges.
void Get(std::string name, HttpRequest request, std::function<bool(const HttpResponse&)> check,
         HttpClient* client = nullptr) {
    // Copies the name, the request and the check, because the step runs long after Get has
    // returned. The client is kept as a bare pointer and has to outlive the run.
    g_steps.push_back([=](std::function<void()> next) {
        HttpClient& http = client ? *client : *g_http;
        // The transfer lives until its answer: the handle is kept in the callback's owner.
        auto keep = std::make_shared<HttpTransfer>();
        *keep = http.Send(request, [=](const HttpResponse& r) {
            Expect(name, check(r), Describe(r));
            keep->Cancel();
            next();
        });
    });
}

void AddHttpSteps() {
    Get("fetch: a 2xx answer arrives whole with its headers", HttpRequest::Get("/_check/bytes?n=70000"),
        [](const HttpResponse& r) {
            const std::string* type = r.FindHeader("content-type");
            // The size is tested before the last byte is read, and the header pointer before it is
            // followed. Byte i is expected to be i % 251, so the last one is 69999 % 251 = 221.
            return r.Ok() && r.Status == 200 && r.Body.size() == 70000 && r.Body[69999] == 69999 % 251 && type &&
                   *type == "application/octet-stream";
        });
    Get("fetch: a 404 is a protocol error with its status", HttpRequest::Get("/_check/status/404"),
        [](const HttpResponse& r) { return r.Result == HttpResult::ProtocolError && r.Status == 404 && !r.Error.empty(); });
    HttpRequest capped = HttpRequest::Get("/_check/bytes?n=5000");
    // 5000 bytes are asked for under a cap of 4096. The answer has to come back with an empty
    // body, not with the first 4096 bytes.
    capped.MaxBodyBytes = 4096;
    Get("fetch: an answer past the cap stops as a data error", capped, [](const HttpResponse& r) {
        return r.Result == HttpResult::DataProcessingError && r.Body.empty() &&
               r.Error.find("larger than 4096") != std::string::npos;
    });
    // No answer arrives at all, so the status stays 0, unlike the 404 above, which keeps its
    // number.
    Get("fetch: a refused connection is a connection error", HttpRequest::Get("http://127.0.0.1:9/"),
        [](const HttpResponse& r) { return r.Result == HttpResult::ConnectionError && r.Status == 0; });
    HttpRequest bad = HttpRequest::Get("/_check/bytes?n=1");
    // Written out as it is, this value would begin a second header line, so the client has to
    // refuse the request itself.
    bad.Headers.push_back({"X-Bad", "a\r\nInjected: 1"});
    Get("fetch: a header with a line break is refused before sending", bad,
        [](const HttpResponse& r) { return r.Result == HttpResult::DataProcessingError; });
    // Form encoding turns a space into + and the ampersand into %26; a bare ampersand would begin
    // another field. The echo returns the method, the header and the body as they arrived.
    HttpRequest post = HttpRequest::PostForm("/_check/echo", {{"name", "Steve & Alex"}});
    post.SetHeader("X-Blockshelf", "yes");
    Get("fetch: a POST sends its body and headers", post, [](const HttpResponse& r) {
        return r.Ok() && r.Text() == "POST x-blockshelf=yes name=Steve+%26+Alex";
    });
    // Static because its step holds a pointer to it and runs after this function has returned. The
    // stall limit of 1 second is far below the 30 for connecting, so it is the one that ends the
    // transfer.
    static HttpClient stalling(g_queue, HttpClientOptions{.ConnectTimeoutSeconds = 30, .StallTimeoutSeconds = 1});
    Get("fetch: a body that stops moving times out as a connection error", HttpRequest::Get("/_check/stall"),
        [](const HttpResponse& r) {
            return r.Result == HttpResult::ConnectionError && r.Error.find("no byte moved") != std::string::npos;
        },
        &stalling);
    g_steps.push_back([](std::function<void()> next) {
        // On the heap and not freed, so a callback that came late, after this step had returned,
        // would still write to valid memory.
        bool* called = new bool(false);
        {
            HttpTransfer transfer = g_http->Send(HttpRequest::Get("/_check/bytes?n=10"), [called](const HttpResponse&) { *called = true; });
        }  // dropped at once: cancelled
        // Checked without pumping the queue: dropping the handle has to give up its work at once.
        Expect("fetch: a dropped transfer is cancelled and ends its work", g_queue.InFlight() == 0 && !*called);
        // A later answer would have landed by the time this one does.
        auto keep = std::make_shared<HttpTransfer>();
        *keep = g_http->Send(HttpRequest::Get("/_check/bytes?n=10"), [=](const HttpResponse&) {
            Expect("fetch: a cancelled transfer never calls back", !*called);
            keep->Cancel();
            next();
        });
    });
}

void AddPlatformSteps() {
    g_steps.push_back([](std::function<void()> next) {
        std::vector<uint8_t> pack = {'P', 'K', 3, 4, 1, 2, 3};
        Files::CreateDirectory(DATA + "/packs");
        Files::WriteAllBytes(DATA + "/packs/Check Pack.mcpack", pack);
        auto handOver = std::make_shared<GameHandOver>("", false);
        // The records are read straight after Open, with no frame in between, so the download has
        // to be offered by the time Open returns.
        auto task = std::make_shared<Task<HandOverOutcome>>(handOver->Open(DATA + "/packs/Check Pack.mcpack"));
        const auto& records = handOver->Records();
        const auto& downloads = BrowserDownload::Records();
        Expect("hand-over: the pack is offered as a download",
               records.size() == 1 && records[0].Done && records[0].Ok && records[0].Launched && !downloads.empty() &&
                   downloads.back().FileName == "Check Pack.mcpack" && downloads.back().Size == pack.size());
        auto missing = std::make_shared<GameHandOver>("", false);
        auto failed = std::make_shared<Task<HandOverOutcome>>(missing->Open(DATA + "/packs/none.mcpack"));
        // The last download is still the first pack, which shows that the missing one offered
        // none.
        Expect("hand-over: a pack that cannot be read fails without a download",
               missing->Records().size() == 1 && missing->Records()[0].Done && !missing->Records()[0].Ok &&
                   !missing->Records()[0].Error.empty() && downloads.back().FileName == "Check Pack.mcpack");
        next();
    });
    g_steps.push_back([](std::function<void()> next) {
        Gallery gallery("/pictures");
        std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
        auto path = gallery.SaveImage("Blockshelf", "Check Skin.png", png);
        const auto& downloads = BrowserDownload::Records();
        Expect("gallery: a saved picture is offered as a download",
               downloads.back().FileName == "Check Skin.png" && downloads.back().MimeType == "image/png" &&
                   gallery.Records().size() == 1 && path.filename() == "Check Skin.png");
        // A separator would let the file land outside the gallery's folder, so the name has to be
        // refused by an exception, before a download is offered.
        bool refused = false;
        try {
            gallery.SaveImage("Blockshelf", "../escape.png", png);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        Expect("gallery: a name with a separator is refused", refused && downloads.back().FileName == "Check Skin.png");
        next();
    });
    g_steps.push_back([](std::function<void()> next) {
        BrowserClipboard clipboard;
        // The check mark takes three bytes in UTF-8, so the text has to survive the conversion
        // both ways.
        clipboard.SetText("Copied \xe2\x9c\x93 seed 12345");
        Expect("clipboard: copied text reads back", clipboard.GetText() == "Copied \xe2\x9c\x93 seed 12345");
        next();
    });
}

void AddKeepSteps() {
    g_steps.push_back([](std::function<void()> next) {
        Files::CreateDirectory(DATA + "/kept");
        Files::WriteAllText(KEPT, "{\"old\": true}");
        // The second write replaces an existing file. The phase after the reload expects this text
        // and no leftover of the first or of the replacing.
        Files::WriteAllText(KEPT, KEPT_TEXT);
        next();
    });
    // Wait (frame by frame) for the save that the writes scheduled.
    g_steps.push_back([](std::function<void()> next) {
        // The function holds a share of itself, which keeps it alive between posts once this step
        // has returned.
        auto wait = std::make_shared<std::function<void()>>();
        *wait = [=] {
            auto stats = PersistedFolder::Current();
            // A save must have happened, with nothing changed since and none under way. Without
            // the first test the wait could end before saving began; without the other two, while
            // the last write was still unsaved.
            if (stats.Saves > 0 && !stats.Dirty && !stats.Saving) {
                Expect("data folder: writes are saved to the browser", stats.Failures == 0);
                next();
            } else {
                g_queue.Post(*wait);
            }
        };
        g_queue.Post(*wait);
    });
}

void AddReloadSteps() {
    g_steps.push_back([](std::function<void()> next) {
        bool same = false;
        std::string found;
        // A missing file makes the read throw. The message then becomes the detail of a failed
        // check and the run goes on.
        try {
            found = Files::ReadAllText(KEPT);
            same = found == KEPT_TEXT;
        } catch (const std::exception& e) {
            found = e.what();
        }
        Expect("data folder: a file written before the reload reads back whole", same, found);
        bool temporary = false;
        for (auto& entry : std::filesystem::directory_iterator(DATA + "/kept"))
            if (entry.path().filename() != "settings.json") temporary = true;
        Expect("data folder: no temporary file is left beside it", !temporary);
        next();
    });
}

// Called by the browser for each frame. Steps and queued callbacks run from this pump, so nothing
// moves on without it.
void Frame() {
    ++g_frames;
    g_queue.Pump();
}

}  // namespace

int main() {
    g_http = std::make_unique<HttpClient>(g_queue);
    const int phase = CheckPhase();
    // The steps are added once the stored files are loaded, because the second phase reads them at
    // once. A failed load is reported, and the steps run all the same.
    PersistedFolder::Mount(DATA, [phase](const std::string& error) {
        Expect("data folder: the browser's copy loads", error.empty(), error);
        if (phase == 1) {
            AddHttpSteps();
            AddPlatformSteps();
            AddKeepSteps();
        } else {
            AddReloadSteps();
        }
        g_queue.Post(RunNext);
    });
    // With false as the last argument the call returns instead of simulating an endless loop, and
    // the browser keeps calling Frame after main has ended. A rate of 0 leaves the pace to the
    // browser.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
