/*
 * Checks how the storage helper obtains its access token and builds download requests, using a
 * local emulator and its request log. Initialize stores a token in state shared by the helper's
 * static functions, and later download requests carry it in their Authorization header. The
 * failure tests separate an error status, which completes the task normally, from an unreadable
 * body or a lost connection, which fault it. They also check that secrets stay out of the log. The
 * last test compares the path argument character by character and sends it back to the emulator.
 */
#include "app/remote/DropboxHelper.h"

#include "engine/net/HttpTransfer.h"
#include "tests/remote/RemoteFixture.h"

using namespace testing_support;
using app::DropboxHelper;
using nlohmann::json;

namespace {

class RemoteDropboxHelper : public RemoteFixture {
protected:
    std::string BearerToken() const {
        // Skips the 7 characters of "Bearer ". The header exists even without a token, so the
        // result is then an empty string.
        return DropboxHelper::GetRequestForFileDownload("x").FindHeader("Authorization")->substr(7);
    }

    engine::HttpResponse Send(engine::HttpRequest request) {
        engine::HttpTransfer t = Client->Send(std::move(request));
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // does not allow.
        EXPECT_TRUE(FramesUntil([&] { return t.Done(); }));
        return t.Response();
    }
};

TEST_F(RemoteDropboxHelper, TokenRequestSendsTheFormAndBasicCredentialsAndStoresTheToken) {
    Start();
    InitializeToken();

    auto token = LoggedRequests("/oauth2/token");
    ASSERT_EQ(token.size(), 1u);
    EXPECT_EQ(token[0]["method"], "POST");
    // The form is compared as ordered pairs. The emulator's log replaces the secret values with
    // ***, so a correct value is proved by the status 200 below.
    EXPECT_EQ(token[0]["form"], json::parse(R"([["grant_type","refresh_token"],["refresh_token","***"]])"));
    EXPECT_EQ(token[0]["headers"]["Authorization"], "Basic ***");
    EXPECT_EQ(token[0]["status"], 200);  // the emulator checked the Basic credentials and the grant

    // The stored token opens the app folder, and no credential reached the log.
    auto r = Send(DropboxHelper::GetRequestForFileDownload("content.json"));
    EXPECT_EQ(r.Status, 200) << r.Text();
    // Writes the secrets to the log on purpose: the log itself must mask them, whoever passes them
    // in.
    engine::Log::Info("leak check {} {} {}", APP_SECRET, REFRESH_TOKEN, BearerToken());
    EXPECT_FALSE(LogContains(APP_SECRET));
    EXPECT_FALSE(LogContains(REFRESH_TOKEN));
    EXPECT_FALSE(LogContains(BearerToken()));
}

TEST_F(RemoteDropboxHelper, ErrorStatusLogsOnlyTheErrorCodeAndLeavesTheTokenEmpty) {
    Start({"--token-fault", "refuse"});
    engine::Task<> init = DropboxHelper::Initialize();
    ASSERT_TRUE(FramesUntil([&] { return init.IsCompleted(); }));
    // An error status is reported through the log and the empty token, not as a fault, so callers
    // must check HasToken.
    EXPECT_FALSE(init.IsFaulted());
    EXPECT_FALSE(DropboxHelper::HasToken());
    EXPECT_EQ(*DropboxHelper::GetRequestForFileDownload("a.json").FindHeader("Authorization"), "Bearer ");

    auto errors = LogLines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("400"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find("(invalid_grant)"), std::string::npos) << errors[0].Text;
    EXPECT_FALSE(LogContains("revoked"));  // the description is not shown

    // Every download then fails.
    auto r = Send(DropboxHelper::GetRequestForFileDownload("content.json"));
    EXPECT_EQ(r.Status, 401);
}

TEST_F(RemoteDropboxHelper, ATokenInAnErrorAnswerIsNeitherUsedNorLogged) {
    Start({"--token-fault", "leak"});
    engine::Task<> init = DropboxHelper::Initialize();
    ASSERT_TRUE(FramesUntil([&] { return init.IsCompleted(); }));
    EXPECT_FALSE(init.IsFaulted());
    EXPECT_FALSE(DropboxHelper::HasToken());
    EXPECT_FALSE(LogContains("sl.leaked"));
    // A token that had been logged and masked would leave *** behind, so this shows it was not
    // logged in any form.
    EXPECT_FALSE(LogContains("***"));
}

TEST_F(RemoteDropboxHelper, BodyThatIsNotJsonFaultsTheTaskAndKeepsTheEarlierToken) {
    Start();
    InitializeToken();
    std::string earlier = BearerToken();

    // A second emulator gives a faulty answer while the token from the first is still stored. Only
    // the API address is changed to point at it.
    ServedStorage broken;
    broken.Start({"--token-fault", "text"});
    auto settings = DropboxHelper::Settings();
    settings.ApiUrl = broken.Url();
    DropboxHelper::Configure(settings, *Client);
    engine::Task<> init = DropboxHelper::Initialize();
    ASSERT_TRUE(FramesUntil([&] { return init.IsCompleted(); }));
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_EQ(BearerToken(), earlier);
    EXPECT_TRUE(LogContains("503"));
}

TEST_F(RemoteDropboxHelper, NoNetworkStillCompletesFaultedAndAMissingRefreshTokenIsLogged) {
    // Nothing listens on this port, so the connection is refused without any outside network.
    StartRuntime("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), /*withCredentials=*/false);
    engine::Task<> init = DropboxHelper::Initialize();
    ASSERT_TRUE(FramesUntil([&] { return init.IsCompleted(); }));
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_FALSE(DropboxHelper::HasToken());
    auto errors = LogLines(engine::LogLevel::Error);
    // The missing refresh token is logged first and the request is still tried, which gives the
    // second error.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0].Text, "refreshToken should be defined before runtime");
    // Leaves out the first letter, so both "Connect" and "connect" match.
    EXPECT_NE(errors[1].Text.find("onnect"), std::string::npos) << errors[1].Text;
}

TEST_F(RemoteDropboxHelper, DownloadRequestCarriesTheTokenAndTheEscapedPath) {
    Storage.Served.Write("skins/a b.png", "blank");
    Storage.Served.Write("skins/say \"hi\".png", "quote");
    Storage.Served.Write("skins/\xC3\xA9t\xC3\xA9.png", "accent");
    Start();
    // Before Initialize the request can be built, but its token is empty.
    EXPECT_EQ(*DropboxHelper::GetRequestForFileDownload("a.json").FindHeader("Authorization"), "Bearer ");
    InitializeToken();

    struct Case {
        std::string Path;
        std::string Arg;
        std::string Served;  // what the emulator answers for it; empty: not checked
    };
    const std::vector<Case> cases{
        {"content.json", R"({"path": "/content.json"})", R"({"9cuc-": {}})"},
        {"skins/a b.png", R"({"path": "/skins/a b.png"})", "blank"},
        {"skins/say \"hi\".png", R"({"path": "/skins/say \"hi\".png"})", "quote"},
        {"skins/\xC3\xA9t\xC3\xA9.png", R"({"path": "/skins/\u00e9t\u00e9.png"})", "accent"},
        {"a\\b\n\x01.json", R"({"path": "/a\\b\n\u0001.json"})", ""},
        {"x\", \"y\": \"z", R"({"path": "/x\", \"y\": \"z"})", ""},
    };
    for (const Case& c : cases) {
        engine::HttpRequest request = DropboxHelper::GetRequestForFileDownload(c.Path);
        EXPECT_EQ(request.Method, "GET");
        EXPECT_EQ(request.Url, Storage.Url() + "/2/files/download");
        EXPECT_EQ(*request.FindHeader("Authorization"), "Bearer " + BearerToken());
        EXPECT_EQ(*request.FindHeader("Dropbox-API-Arg"), c.Arg) << c.Path;
        // Checks the table itself: each expected argument holds one key, so no path has turned
        // into a second one.
        EXPECT_EQ(json::parse(c.Arg).size(), 1u);
        if (c.Served.empty()) continue;
        auto r = Send(std::move(request));
        // Each served file has different content, so the right answer shows that the emulator
        // decoded the argument back to the intended name.
        EXPECT_EQ(r.Text(), c.Served) << c.Path;
        EXPECT_EQ(LoggedRequests().back()["headers"]["Dropbox-API-Arg"], c.Arg);
    }
}

}  // namespace
