// publish against the storage emulator, and the emulator's upload and listing endpoints.
#include <gtest/gtest.h>

#include <httplib.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/catalogtool/ToolSupport.h"
#include "tests/net/EmulatorProcess.h"
#include "tools/content-hash/ContentHash.h"

using namespace catalogtool_test;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The order counts: the first publish must end with exactly this sequence, content.json last of
// all.
const std::vector<std::string> CATALOG_FILES = {"names.json", "addonmaker.json", "wallpapers.json", "servers.json", "content.json"};

/// An emulator serving an app folder of its own, with credentials and a request log.
class Service {
public:
    // Extra emulator arguments bring in faults. Passing a root lets a second service serve what an
    // earlier one stored, while credentials, config and request log are still its own, so Uploads
    // starts from nothing.
    explicit Service(const std::vector<std::string>& faults = {}, const fs::path& root = {}) : _work("service") {
        _root = root.empty() ? _work / "root" : root;
        fs::create_directories(_root);
        WriteFile(_work / "creds.json", R"({"app_key":"key","app_secret":"secret","refresh_token":"refresh"})");
        std::vector<std::string> args = {"--root", _root.string(), "--credentials", (_work / "creds.json").string(),
                                         "--request-log", (_work / "requests.jsonl").string()};
        args.insert(args.end(), faults.begin(), faults.end());
        // The credentials file must exist before the emulator starts, and the config can be
        // written only afterwards, since the address comes from the running emulator.
        _emulator = std::make_unique<testing_support::EmulatorProcess>(args);
        std::string url = _emulator->BaseUrl();
        WriteFile(_work / "config.json", json({{"storage", {{"api_url", url}, {"content_url", url}, {"app_key", "key"},
                                                            {"app_secret", "secret"}, {"refresh_token", "refresh"}}}}).dump());
    }

    const fs::path& Root() const { return _root; }
    std::string Config() const { return (_work / "config.json").string(); }
    const std::string& Url() const { return _emulator->BaseUrl(); }

    /// The storage paths of the uploads logged so far, in order.
    std::vector<std::string> Uploads() const {
        // Rebuilt from the log at each call, so the list covers the service's whole life and tests
        // compare its size before and after a publish. Refused uploads count too, as the log holds
        // requests, not results.
        std::vector<std::string> paths;
        std::istringstream lines(ReadFile(_work / "requests.jsonl"));
        std::string line;
        while (std::getline(lines, line)) {
            json entry = json::parse(line);
            // Passes over the other requests in the log, such as those for tokens.
            if (entry["path"] != "/2/files/upload") continue;
            // The target is not in the URL but in the JSON of the Dropbox-API-Arg header. Dropping
            // the leading slash turns "/content.json" into "content.json", the form that local
            // relative paths have.
            paths.push_back(json::parse(entry["headers"]["Dropbox-API-Arg"].get<std::string>())["path"].get<std::string>().substr(1));
        }
        return paths;
    }

private:
    // Members are destroyed in reverse order, so declaring the folder first means the emulator
    // goes before the folder it works in.
    ScratchFolder _work;
    fs::path _root;
    std::unique_ptr<testing_support::EmulatorProcess> _emulator;
};

ToolRun Publish(const fs::path& out, const Service& service, bool dryRun = false) {
    std::vector<std::string> args = {"publish", out.string(), "--config", service.Config()};
    if (dryRun) args.push_back("--dry-run");
    return RunTool(args);
}

// Trades the refresh token for an access token, with the same credentials that Service writes, for
// tests that call the emulator directly instead of through the tool.
std::string AccessToken(httplib::Client& client) {
    httplib::Headers headers = {{"Authorization", "Basic a2V5OnNlY3JldA=="}};  // key:secret
    auto res = client.Post("/oauth2/token", headers, "grant_type=refresh_token&refresh_token=refresh", "application/x-www-form-urlencoded");
    return json::parse(res->body)["access_token"].get<std::string>();
}

}  // namespace

// Three publishes to one service: everything goes up, then nothing, then the one changed file.
TEST(CatalogToolPublish, UploadsOnlyChangedFilesWithTheCatalogFilesLast) {
    ScratchFolder work("publish");
    fs::copy(SharedSample().Out, work / "out", fs::copy_options::recursive);
    fs::path out = work / "out";
    Service service;

    ToolRun first = Publish(out, service);
    ASSERT_EQ(first.Status, 0) << first.Err;
    auto uploads = service.Uploads();
    auto local = ReadTree(out);
    // One upload for each local file. It must be an ASSERT, because the next line steps back five
    // places from the end of the list.
    ASSERT_EQ(uploads.size(), local.size());
    std::vector<std::string> last(uploads.end() - 5, uploads.end());
    EXPECT_EQ(last, CATALOG_FILES);
    EXPECT_TRUE(ReadTree(service.Root()) == local);

    ToolRun again = Publish(out, service);
    ASSERT_EQ(again.Status, 0) << again.Err;
    // The list keeps growing over the service's life, so an equal size means that the second
    // publish sent nothing.
    EXPECT_EQ(service.Uploads().size(), uploads.size()) << again.Out;
    EXPECT_NE(again.Out.find("uploaded 0, unchanged " + std::to_string(local.size())), std::string::npos) << again.Out;

    // Another texture's bytes under the old name: the content changes while the set of files stays
    // the same.
    WriteFile(out / "seeds/icons/islands-3.tex", ReadFile(out / "seeds/icons/islands-4.tex"));
    ToolRun changed = Publish(out, service);
    ASSERT_EQ(changed.Status, 0) << changed.Err;
    auto now = service.Uploads();
    // One more than before, so the catalog files, which did not change, were not sent again
    // either.
    ASSERT_EQ(now.size(), uploads.size() + 1);
    EXPECT_EQ(now.back(), "seeds/icons/islands-3.tex");
}

TEST(CatalogToolPublish, CheckRemoteReadsThePublishedFolderThroughTheService) {
    Service service;
    // Publishes the sample as built, with its cropped wallpaper, so one finding is expected even
    // before the damage.
    ASSERT_EQ(Publish(SharedSample().Out, service).Status, 0);
    // Written straight into the served folder, so the published copy is broken while the shared
    // sample stays whole.
    WriteFile(service.Root() / "textures/icons/cartoon-2.tex", "broken");
    ToolRun run = RunTool({"check", "--remote", "--config", service.Config(), "--json"});
    EXPECT_EQ(run.Status, 1) << run.Err;
    json findings = json::parse(run.Out)["findings"];
    ASSERT_EQ(findings.size(), 2u) << run.Out;  // the sample's cropped wallpaper, and the broken texture
    EXPECT_EQ(findings[0]["file"], "textures/icons/cartoon-2.tex");
    EXPECT_EQ(findings[0]["rule"], "image-undecodable");

    // Serves the same folder and differs only in refusing the token, so status 2 comes from the
    // refusal and not from the broken texture.
    Service refusing({"--token-fault", "refuse"}, service.Root());
    ToolRun refused = RunTool({"check", "--remote", "--config", refusing.Config()});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("refused the credentials"), std::string::npos) << refused.Err;
}

TEST(CatalogToolPublish, ADryRunPrintsWhatItWouldDoAndUploadsNothing) {
    Service service;
    ToolRun run = Publish(SharedSample().Out, service, true);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("would upload content.json ("), std::string::npos) << run.Out;
    EXPECT_TRUE(service.Uploads().empty());
    // The constructor has already made the root folder, so being empty shows that nothing was
    // stored in it.
    EXPECT_TRUE(fs::is_empty(service.Root()));
}

TEST(CatalogToolPublish, AnUploadFaultStopsThePublishBeforeTheCatalogFilesAreReplaced) {
    ScratchFolder work("fault");
    fs::copy(SharedSample().Out, work / "out", fs::copy_options::recursive);
    fs::path out = work / "out", root = work / "root";
    {
        // The inner block stops this emulator before another one serves the same root.
        Service clean({}, root);
        ASSERT_EQ(Publish(out, clean).Status, 0);
    }
    std::string published = ReadFile(root / "content.json");
    // A new item's texture and the content file that names it; the texture's upload fails.
    WriteFile(out / "seeds/icons/new.tex", ReadFile(out / "seeds/icons/islands-4.tex"));
    // One added newline changes the file's hash but not its JSON, enough to make content.json due
    // for upload.
    WriteFile(out / "content.json", published + "\n");
    Service failing({"--fail-path", "seeds/icons/new.tex"}, root);
    ToolRun run = Publish(out, failing);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("upload of seeds/icons/new.tex failed: status 500"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("the catalog files were not replaced"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(root / "content.json"), published);
    // Exactly one request: the failed upload was not tried again, and no catalog file was even
    // attempted.
    EXPECT_EQ(failing.Uploads(), std::vector<std::string>{"seeds/icons/new.tex"});
}

TEST(CatalogToolPublish, TheEmulatorsUploadFollowsTheDownloadRules) {
    Service service;
    httplib::Client client(service.Url());
    std::string token = AccessToken(client);
    // Sends one raw upload and returns status and body. An empty arg leaves the header out
    // altogether, which is how the "no argument header" row works.
    auto upload = [&](const std::string& bearer, const std::string& arg, const std::string& type, const std::string& body) {
        httplib::Headers headers = {{"Authorization", "Bearer " + bearer}};
        if (!arg.empty()) headers.emplace("Dropbox-API-Arg", arg);
        auto res = client.Post("/2/files/upload", headers, body, type);
        return std::make_pair(res->status, res->body);
    };
    const std::string octets = "application/octet-stream";
    struct Case {
        const char* What;
        std::string Bearer, Arg, Type;
        int Status;
        std::string BodyHas;
    };
    // The order matters for the last three rows, which share /dir/a.txt: the first creates it with
    // "hello", the add then conflicts because other bytes are there, and the overwrite replaces
    // them.
    const std::vector<Case> cases = {
        {"unknown token", "sl.nope", R"({"path": "/a.txt"})", octets, 401, "invalid_access_token"},
        {"no argument header", token, "", octets, 400, "Dropbox-API-Arg"},
        {"no path", token, R"({"mode": "add"})", octets, 400, "missing required field 'path'"},
        {"path without slash", token, R"({"path": "a.txt"})", octets, 409, "malformed_path"},
        {"path that climbs", token, R"({"path": "/x/../../a.txt"})", octets, 409, "malformed_path"},
        {"another content type", token, R"({"path": "/a.txt"})", "text/plain", 400, "Content-Type"},
        {"first upload", token, R"({"path": "/dir/a.txt", "mode": "add"})", octets, 200, tools::ContentHash::OfBytes("hello")},
        {"add over other bytes", token, R"({"path": "/dir/a.txt"})", octets, 409, "conflict"},
        {"overwrite", token, R"({"path": "/dir/a.txt", "mode": {".tag": "overwrite"}})", octets, 200, "\"path_display\":\"/dir/a.txt\""},
    };
    for (const auto& c : cases) {
        // The label chooses the body: a row whose label begins with "first" sends "hello", the
        // text its expected hash is made from. Renaming that row would break it.
        auto [status, body] = upload(c.Bearer, c.Arg, c.Type, std::string(c.What).starts_with("first") ? "hello" : "other bytes");
        EXPECT_EQ(status, c.Status) << c.What << ": " << body;
        EXPECT_NE(body.find(c.BodyHas), std::string::npos) << c.What << ": " << body;
    }
    EXPECT_EQ(ReadFile(service.Root() / "dir/a.txt"), "other bytes");
    // From the root, /x/../../a.txt leads to a.txt in the parent folder. A 409 alone would not
    // show that nothing was written there.
    EXPECT_FALSE(fs::exists(service.Root().parent_path() / "a.txt"));

    auto list = client.Post("/2/files/list_folder", {{"Authorization", "Bearer " + token}}, R"({"path": "", "recursive": true})", "application/json");
    ASSERT_EQ(list->status, 200);
    json entries = json::parse(list->body)["entries"];
    bool listed = false;
    // Path, type and hash must agree in one entry. The hash is that of "other bytes", so the
    // listing has to reflect the overwrite and not the first upload.
    for (const auto& e : entries)
        listed = listed || (e[".tag"] == "file" && e["path_lower"] == "/dir/a.txt" && e["content_hash"] == tools::ContentHash::OfBytes("other bytes"));
    EXPECT_TRUE(listed) << list->body;
}
