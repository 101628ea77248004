#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/net/NetTestSupport.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class NetHttpClient : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}, HttpClientOptions options = {}) {
        Storage.Served.Write("content.json", R"({"hello": "world"})");
        Storage.Served.Write("icons/blob.bin", std::string("\0\x01\x02\xff", 4));
        Storage.Start(std::move(extra));
        Client = std::make_unique<HttpClient>(Queue, options);
    }

    HttpResponse SendAndWait(HttpRequest request) {
        HttpResponse got;
        bool done = false;
        HttpTransfer transfer = Client->Send(std::move(request), [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        EXPECT_TRUE(PumpUntil(Queue, [&] { return done; }));
        EXPECT_TRUE(transfer.Done());
        return got;
    }

    HttpRequest TokenRequest() {
        auto r = HttpRequest::PostForm(Storage.Url() + "/oauth2/token",
                                       {{"grant_type", "refresh_token"}, {"refresh_token", REFRESH_TOKEN}});
        r.SetHeader("Authorization", "Basic azN5MDEyMzQ1Njc4OWFiOnMzY3IzdDQ1Njc4OWFiYw==");  // APP_KEY:APP_SECRET
        return r;
    }

    HttpRequest Download(const std::string& token, const std::string& arg) {
        auto r = HttpRequest::Get(Storage.Url() + "/2/files/download");
        r.SetHeader("Authorization", "Bearer " + token);
        r.SetHeader("Dropbox-API-Arg", arg);
        return r;
    }

    std::string Token() {
        HttpResponse r = SendAndWait(TokenRequest());
        return json::parse(r.Text()).at("access_token").get<std::string>();
    }

    std::vector<json> LoggedRequests() {
        std::vector<json> out;
        std::ifstream in(Storage.RequestLog);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    ServedStorage Storage;
    MainThreadQueue Queue;
    std::unique_ptr<HttpClient> Client;
};

TEST(NetFormEncoding, EncodesReservedBytesAndKeepsFieldOrder) {
    EXPECT_EQ(FormUrlEncode("a b&c=d/é~_-."), "a+b%26c%3Dd%2F%C3%A9~_-.");
    EXPECT_EQ(FormUrlEncode({{"grant_type", "refresh_token"}, {"refresh_token", "x+y"}}),
              "grant_type=refresh_token&refresh_token=x%2By");
}

TEST_F(NetHttpClient, PostsAFormAndGetsTheBodyOnTheMainThread) {
    Start();
    auto mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    HttpResponse got;
    HttpTransfer t = Client->Send(TokenRequest(), [&](const HttpResponse& r) {
        calledOn = std::this_thread::get_id();
        got = r;
    });
    EXPECT_EQ(Queue.InFlight(), 1);
    ASSERT_TRUE(PumpUntil(Queue, [&] { return t.Done(); }));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(got.Result, HttpResult::Success);
    EXPECT_EQ(got.Status, 200);
    EXPECT_TRUE(got.Error.empty());
    json body = json::parse(got.Text());
    EXPECT_TRUE(body.contains("access_token"));
    EXPECT_EQ(Queue.InFlight(), 0);

    auto log = LoggedRequests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["form"], json::parse(R"([["grant_type","refresh_token"],["refresh_token","***"]])"));
    EXPECT_EQ(log[0]["headers"]["Content-Type"], "application/x-www-form-urlencoded");
}

TEST_F(NetHttpClient, GetsBytesWithCustomHeadersAndReadsResponseHeaders) {
    Start();
    std::string token = Token();
    HttpResponse r = SendAndWait(Download(token, R"({"path": "/icons/blob.bin"})"));
    ASSERT_EQ(r.Result, HttpResult::Success) << r.Error;
    EXPECT_EQ(r.Body, (std::vector<uint8_t>{0, 1, 2, 0xff}));
    ASSERT_NE(r.FindHeader("dropbox-api-result"), nullptr);
    EXPECT_EQ(json::parse(*r.FindHeader("Dropbox-API-Result"))["size"], 4);
    EXPECT_EQ(LoggedRequests().back()["headers"]["Dropbox-API-Arg"], R"({"path": "/icons/blob.bin"})");
}

TEST_F(NetHttpClient, NonSuccessStatusIsAProtocolErrorThatKeepsTheBody) {
    Start();
    struct Case {
        std::string Token;
        std::string Arg;
        long Status;
        std::string BodyPart;
    };
    std::string token = Token();
    for (const Case& c : std::vector<Case>{{token, R"({"path": "/missing.json"})", 409, "not_found"},
                                           {"wrong", R"({"path": "/content.json"})", 401, "invalid_access_token"},
                                           {token, R"({"path": "/../outside"})", 409, "malformed_path"}}) {
        HttpResponse r = SendAndWait(Download(c.Token, c.Arg));
        EXPECT_EQ(r.Result, HttpResult::ProtocolError) << c.Arg;
        EXPECT_EQ(r.Status, c.Status) << c.Arg;
        EXPECT_NE(r.Error.find(std::to_string(c.Status)), std::string::npos) << r.Error;
        EXPECT_NE(r.Text().find(c.BodyPart), std::string::npos) << r.Text();
    }
}

TEST_F(NetHttpClient, ClosedPortIsAConnectionError) {
    Start();
    auto r = SendAndWait(HttpRequest::Get("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/x"));
    EXPECT_EQ(r.Result, HttpResult::ConnectionError);
    EXPECT_EQ(r.Status, 0);
    EXPECT_FALSE(r.Error.empty());
}

TEST_F(NetHttpClient, BodyCutOffMidwayIsAConnectionError) {
    Start({"--truncate-path", "content.json"});
    auto r = SendAndWait(Download(Token(), R"({"path": "/content.json"})"));
    EXPECT_EQ(r.Result, HttpResult::ConnectionError);
    EXPECT_FALSE(r.Error.empty());
}

TEST_F(NetHttpClient, RefusesOtherSchemesAndHeaderInjection) {
    Start();
    auto file = SendAndWait(HttpRequest::Get("file:///etc/hostname"));
    EXPECT_FALSE(file.Ok());
    EXPECT_TRUE(file.Body.empty());

    auto injected = Download("t\r\nX-Evil: 1", R"({"path": "/content.json"})");
    auto r = SendAndWait(injected);
    EXPECT_EQ(r.Result, HttpResult::DataProcessingError);
    EXPECT_TRUE(LoggedRequests().empty());
}

TEST_F(NetHttpClient, DestroyingTheHandleCancelsAndTheCallbackNeverRuns) {
    Start({"--delay-ms", "300"});
    bool called = false;
    {
        HttpTransfer t = Client->Send(TokenRequest(), [&](const HttpResponse&) { called = true; });
        Queue.Pump();
    }
    // With nothing in flight the worker has dropped the transfer or posted its answer
    // (it posts before it ends the work), so this one pump runs all there will ever be.
    ASSERT_TRUE(PumpUntil(Queue, [&] { return Queue.InFlight() == 0; }));
    Queue.Pump();
    EXPECT_FALSE(called);
}

TEST_F(NetHttpClient, TaskFormCompletesWithTheResponse) {
    Start();
    Task<HttpResponse> task = Client->SendAsync(TokenRequest());
    ASSERT_TRUE(PumpUntil(Queue, [&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result().Status, 200);

    HttpTransfer t = Client->Send(TokenRequest());
    Task<HttpResponse> fromHandle = t.Completion();
    ASSERT_TRUE(PumpUntil(Queue, [&] { return fromHandle.IsCompleted(); }));
    EXPECT_TRUE(fromHandle.Result().Ok());
}

TEST_F(NetHttpClient, ARequestTheServiceNeverAnswersHoldsNoOtherBack) {
    Start({"--hang-path", "hangs.json"});
    const std::string token = Token();
    // A client that has no connection yet, as at start-up: the first request is the one
    // that hangs, and the second must not wait for it to learn what the server speaks.
    HttpClient fresh(Queue, {});
    bool hangingDone = false, secondDone = false;
    HttpResponse second;
    HttpTransfer hanging = fresh.Send(Download(token, R"({"path": "/hangs.json"})"),
                                      [&](const HttpResponse&) { hangingDone = true; });
    HttpTransfer answered = fresh.Send(Download(token, R"({"path": "/content.json"})"), [&](const HttpResponse& r) {
        second = r;
        secondDone = true;
    });
    ASSERT_TRUE(PumpUntil(Queue, [&] { return secondDone; }, 20));
    EXPECT_EQ(second.Status, 200);
    EXPECT_FALSE(hangingDone);
}

TEST_F(NetHttpClient, StalledAnswerIsAbortedByTheStallGuard) {
    HttpClientOptions options;
    options.StallTimeoutSeconds = 1;
    Start({"--delay-ms", "4000"}, options);
    // A GET: an uploaded body would count as movement in curl's speed window for a while.
    auto r = SendAndWait(Download("none", R"({"path": "/content.json"})"));
    EXPECT_EQ(r.Result, HttpResult::ConnectionError);
    EXPECT_FALSE(r.Error.empty());
}

}  // namespace

namespace {

TEST_F(NetHttpClient, EmulatorRefusesATokenPastItsLifetime) {
    Start({"--token-ttl", "1", "--clock-file", Storage.ClockFile});
    std::string token = Token();  // issued at 0 on the emulator's clock
    Storage.SetClock(0.9);
    EXPECT_EQ(SendAndWait(Download(token, R"({"path": "/content.json"})")).Status, 200);
    Storage.SetClock(1);
    auto r = SendAndWait(Download(token, R"({"path": "/content.json"})"));
    EXPECT_EQ(r.Status, 401);
    EXPECT_NE(r.Text().find("expired_access_token"), std::string::npos) << r.Text();
}

}  // namespace

namespace {

TEST_F(NetHttpClient, ABodyUpToTheCapIsTakenAndOneByteMoreFailsTheTransfer) {
    Storage.Served.Write("k.bin", std::string(1000, 'k'));
    Start();
    std::string token = Token();
    for (uint64_t cap : {1000u, 999u}) {
        HttpRequest request = Download(token, R"({"path": "/k.bin"})");
        request.MaxBodyBytes = cap;
        HttpResponse r = SendAndWait(std::move(request));
        if (cap == 1000) {
            EXPECT_TRUE(r.Ok()) << r.Error;
            EXPECT_EQ(r.Body.size(), 1000u);
        } else {
            EXPECT_EQ(r.Result, HttpResult::DataProcessingError);
            EXPECT_NE(r.Error.find("larger than 999 bytes"), std::string::npos) << r.Error;
            EXPECT_TRUE(r.Body.empty());
        }
    }
}

}  // namespace
