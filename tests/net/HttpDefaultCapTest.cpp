// A request that names no cap of its own gets the client's, so no answer grows without bound.
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/HttpClient.h"
#include "tests/net/NetTestSupport.h"

using namespace engine;
using testing_support::PumpUntil;

namespace {

TEST(NetHttpDefaultCap, ARequestWithoutACapTakesTheClientsAndItsOwnCapWins) {
    testing_support::ServedStorage storage;
    storage.Start();
    MainThreadQueue queue;
    HttpClientOptions options;
    options.MaxBodyBytes = 10;
    HttpClient client(queue, options);
    // The token endpoint refuses an empty form with a JSON answer well over 10 bytes.
    auto send = [&](uint64_t ownCap) {
        HttpRequest request = HttpRequest::PostForm(storage.Url() + "/oauth2/token", {});
        request.MaxBodyBytes = ownCap;
        HttpResponse response;
        bool done = false;
        HttpTransfer transfer = client.Send(std::move(request), [&](const HttpResponse& r) {
            response = r;
            done = true;
        });
        EXPECT_TRUE(PumpUntil(queue, [&] { return done; }));
        return response;
    };
    const HttpResponse capped = send(0);
    EXPECT_EQ(capped.Result, HttpResult::DataProcessingError);
    EXPECT_NE(capped.Error.find("larger than 10 bytes"), std::string::npos) << capped.Error;
    const HttpResponse own = send(1 << 20);
    EXPECT_NE(own.Result, HttpResult::DataProcessingError) << own.Error;
    EXPECT_GT(own.Body.size(), 10u);
}

}  // namespace
