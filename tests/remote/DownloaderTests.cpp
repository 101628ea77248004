/*
 * Drives the downloader against a local storage emulator and checks three things: the order of
 * events and callbacks, the files left in the data folder, and the requests the emulator logged. A
 * test usually puts files in the served folder, starts the runtime with emulator options,
 * subscribes, starts downloads and then runs frames until everything is quiet. Events and
 * callbacks go into one list of strings, so their relative order can be checked. Subscribing must
 * come after the start, because the component does not exist before it. Later tests cover retries
 * on the scene clock, token renewal, size caps and revisions.
 */
#include "app/remote/Downloader.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/io/DataFolderLock.h"
#include "tests/remote/RemoteFixture.h"

using namespace testing_support;
using app::Downloader;
namespace fs = std::filesystem;

namespace {

class RemoteDownloader : public RemoteFixture {
protected:
    // The extra arguments are options for the storage emulator, such as delays and faults. Start
    // must come first, since the token request and the scene both need what it sets up.
    void StartDownloader(std::vector<std::string> extra = {}) {
        Start(std::move(extra));
        InitializeToken();
        // The component gets an object of its own, so a test can switch that object off without
        // touching the rest of the scene.
        Owner = &Runtime->GetScene().Root().CreateChild("Downloader");
        D = &Owner->AddComponent<Downloader>();
        // Local paths outside this root are refused, which the test of unsafe paths relies on.
        D->SetLocalRoot(Data.Path());
    }

    /// Records every event and callback in order.
    void Record() {
        // The connections are kept because a subscription ends with its connection. The word in
        // front of each entry tells the events apart in the shared list.
        Connections.push_back(D->DownloadEndContent.Subscribe([this](int id) { Calls.push_back("content " + std::to_string(id)); }));
        Connections.push_back(D->DownloadEndHandler.Subscribe([this](std::string local, std::string path, bool icon, bool gallery) {
            // The two flags are printed as digits, icon first: an icon that is not for the gallery
            // ends in "10", the reverse in "01".
            Calls.push_back("handler " + local + " " + path + " " + std::to_string(icon) + std::to_string(gallery));
        }));
        Connections.push_back(D->DownloadEndRandomizer.Subscribe([this](std::string shortPath) { Calls.push_back("randomizer " + shortPath); }));
    }
    // The returned function captures the fixture, so it must not be called after the test has
    // ended.
    std::function<void(bool)> Callback() {
        return [this](bool ok) { Calls.push_back(ok ? "callback true" : "callback false"); };
    }

    /// Runs frames until transfers and writes have landed and a few frames pass quietly.
    void Settle() {
        // One idle frame is not enough, because a routine may start a write or another request on
        // the next frame. Five idle frames in a row are needed, and a busy one sets the count back
        // to 0. The ASSERT leaves only this function, so the calling test goes on after a timeout.
        for (int quiet = 0; quiet < 5;) {
            ASSERT_TRUE(FramesUntil([&] { return Runtime->IsIdle(); }));
            Host->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            quiet = Runtime->IsIdle() ? quiet + 1 : 0;
        }
    }

    /// Every entry of the data folder (temporary files included), relative.
    std::set<std::string> DataFiles() const {
        // Folders are listed as well as files, so a test that creates "icons" finds that name in
        // the result.
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(Data.Path())) out.insert(fs::relative(e.path(), Data.Path()).string());
        out.erase(engine::DataFolderLock::FILE_NAME);  // the runtime's hold on the folder
        return out;
    }

    // Both pointers refer to objects that belong to the scene, so they are valid only while the
    // runtime lives.
    engine::GameObject* Owner = nullptr;
    Downloader* D = nullptr;
    std::vector<engine::Connection> Connections;
    std::vector<std::string> Calls;
};

TEST_F(RemoteDownloader, FiveJsonDownloadsStartedInOneFrameEachRaiseTheirOwnId) {
    const std::vector<std::pair<std::string, int>> files{
        {"content.json", 0}, {"servers.json", 1}, {"wallpapers.json", 3}, {"addon.json", 4}, {"names.json", 6}};
    for (auto& [path, id] : files) Storage.Served.Write(path, "{\"id\": " + std::to_string(id) + "}");
    // The delay keeps the five transfers open at the same time, so they may finish in any order.
    StartDownloader({"--delay-ms", "20"});
    Record();
    for (auto& [path, id] : files) D->DownloadJsons(path, Local() + path, id);
    Settle();

    // A multiset ignores the order of arrival but still notices an id raised twice or not at all.
    std::multiset<std::string> got(Calls.begin(), Calls.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"content 0", "content 1", "content 3", "content 4", "content 6"}));
    // The body of each file holds its own id, so a mix-up between parallel transfers would show in
    // the content.
    for (auto& [path, id] : files) EXPECT_EQ(ReadFile(Local() + path), "{\"id\": " + std::to_string(id) + "}");
}

TEST_F(RemoteDownloader, JsonDownloadReplacesTheOldCopyAndFailureRaisesNothing) {
    StartDownloader();
    Record();
    Storage.Served.Write("servers.json", "[1]");
    // The temporary stream closes at the end of this statement, so the old copy is on disk before
    // the download starts.
    std::ofstream(Local() + "servers.json") << "[old]";
    D->DownloadJsons("servers.json", Local() + "servers.json", 1);
    D->DownloadJsons("missing.json", Local() + "missing.json", 3);
    Settle();
    // Record does not subscribe to DownloadFailContent, so the failed id 3 leaves no entry here;
    // the retry tests below listen for it.
    EXPECT_EQ(Calls, std::vector<std::string>{"content 1"});
    EXPECT_EQ(ReadFile(Local() + "servers.json"), "[1]");
    EXPECT_FALSE(fs::exists(Local() + "missing.json"));
    auto warnings = LogLines(engine::LogLevel::Warning);
    // A single warning also shows that the 409 was not tried again.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Text.find("409"), std::string::npos) << warnings[0].Text;
    EXPECT_TRUE(warnings[0].Text.ends_with(" missing.json")) << warnings[0].Text;
}

TEST_F(RemoteDownloader, JsonWhoseWriteFailsStillRaisesItsId) {
    StartDownloader();
    Record();
    // The missing folder is not created for the file, so the transfer succeeds and only the write
    // fails. The id is still raised, and the failure appears only as an error in the log.
    D->DownloadJsons("content.json", Local() + "no-such-folder/content.json", 0);
    Settle();
    EXPECT_EQ(Calls, std::vector<std::string>{"content 0"});
    EXPECT_EQ(LogLines(engine::LogLevel::Error).size(), 1u);
}

TEST_F(RemoteDownloader, CachedFileStaysUntouchedAndEventComesBeforeCallback) {
    Storage.Served.Write("icons/a.png", "served");
    StartDownloader();
    Record();
    // The downloader does not create parent folders, so the test must, or the write would fail for
    // another reason.
    fs::create_directories(Local() + "icons");
    std::ofstream(Local() + "icons/a.png") << "cached";
    D->DownloadFile("icons/a.png", Local() + "icons/a.png", "icons/a.png", true, false, Callback());
    Settle();
    EXPECT_EQ(ReadFile(Local() + "icons/a.png"), "cached");
    EXPECT_EQ(Calls, (std::vector<std::string>{"handler " + Local() + "icons/a.png icons/a.png 10", "callback true"}));
    EXPECT_EQ(LoggedRequests().size(), 1u);  // it was downloaded all the same
}

TEST_F(RemoteDownloader, NewFileIsWrittenWithoutBlockingAndFlagsAreHandedOn) {
    // The explicit length of 6 is needed because the data contains a NUL, where a plain literal
    // would be cut off. It also shows that the body is handled as bytes, not as text.
    Storage.Served.Write("skins/s.png", std::string("\x89PNG\0\x01", 6));
    StartDownloader();
    Record();
    fs::create_directories(Local() + "skins");
    D->DownloadFile("skins/s.png", Local() + "skins/s.png", "skins/s.png", false, true, Callback());
    Settle();
    EXPECT_EQ(ReadFile(Local() + "skins/s.png"), std::string("\x89PNG\0\x01", 6));
    EXPECT_EQ(Calls, (std::vector<std::string>{"handler " + Local() + "skins/s.png skins/s.png 01", "callback true"}));
}

TEST_F(RemoteDownloader, FailedFileCallsBackFalseOnceWarnsAndWaitsASecond) {
    StartDownloader({"--fail-path", "icons/b.png"});
    Record();
    fs::create_directories(Local() + "icons");
    D->DownloadFile("icons/b.png", Local() + "icons/b.png", "icons/b.png", true, false, Callback());
    ASSERT_TRUE(FramesUntil([&] { return !Calls.empty(); }));
    // The callback has already been made while the routine is still waiting, so a caller learns of
    // the failure without the extra second.
    EXPECT_EQ(Runtime->GetScene().Routines().Count(), 1u);  // the one-second back-off
    // Slightly longer than the wait, so the routine has ended whatever the frame length.
    Host->RunSeconds(1.1);
    EXPECT_EQ(Runtime->GetScene().Routines().Count(), 0u);
    Settle();
    // Checked again after the wait, to catch a second callback made when the routine ends.
    EXPECT_EQ(Calls, std::vector<std::string>{"callback false"});
    auto warnings = LogLines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].Text.ends_with(" file Path icons/b.png")) << warnings[0].Text;
    EXPECT_FALSE(fs::exists(Local() + "icons/b.png"));
}

TEST_F(RemoteDownloader, InterruptedBodyLeavesNoFile) {
    std::string big(200000, 'x');
    Storage.Served.Write("maps/m.mcworld", big);
    Storage.Served.Write("names.json", big);
    StartDownloader({"--truncate-path", "maps/m.mcworld", "--truncate-path", "names.json"});
    Record();
    fs::create_directories(Local() + "maps");
    D->DownloadFile("maps/m.mcworld", Local() + "maps/m.mcworld", "maps/m.mcworld", false, false, Callback());
    D->DownloadJsons("names.json", Local() + "names.json", 6);
    Settle();
    Host->RunSeconds(1.1);
    EXPECT_EQ(Calls, std::vector<std::string>{"callback false"});
    // The listing includes temporary files, so a partial body left under another name would show
    // up. Only the folder made by the test may remain.
    EXPECT_EQ(DataFiles(), std::set<std::string>{"maps"});
}

TEST_F(RemoteDownloader, UnsafePathsAreRefusedAndNothingIsWrittenOrSent) {
    Storage.Served.Write("icons/a.png", "served");
    StartDownloader();
    Record();
    fs::create_directories(Local() + "icons");
    // Pairs of storage path and local path. They cover a climb at the start and in the middle, an
    // absolute path, a backslash and a NUL, whose string needs its length of 12 or it would end at
    // "icons/a". The last local path begins with the same text as the data folder, so a plain
    // prefix comparison would accept it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"../escape.png", Local() + "../escape.png"},
        {"icons/../../escape.png", Local() + "icons/../../escape.png"},
        {"/etc/passwd", Local() + "/etc/passwd"},
        {"icons\\a.png", Local() + "icons\\a.png"},
        {std::string("icons/a\0.png", 12), Local() + "icons/a.png"},
        {"icons/a.png", Data.Path() + "-sibling/a.png"},  // local path outside Local.Path
    };
    for (auto& [url, local] : cases) D->DownloadFile(url, local, url, true, false, Callback());
    D->DownloadJsons("../content.json", Local() + "../content.json", 0);
    D->DownloadFileRandomizer("../s.png", Local() + "../s.png", "../s.png");
    Settle();
    // Only DownloadFile takes a callback, so the two other refusals below the loop add no entry
    // here.
    EXPECT_EQ(Calls, std::vector<std::string>(cases.size(), "callback false"));
    EXPECT_TRUE(LoggedRequests().empty());
    EXPECT_EQ(DataFiles(), std::set<std::string>{"icons"});
    // This is where "../escape.png" would have landed, outside the folder that DataFiles lists.
    EXPECT_FALSE(fs::exists(fs::path(Data.Path()).parent_path() / "escape.png"));
    // One warning per refusal: six from the table plus one each for the JSON file and the
    // randomizer, eight together.
    EXPECT_EQ(LogLines(engine::LogLevel::Warning).size(), cases.size() + 2);
    // A catalog file with no storage path set says what is missing.
    D->DownloadJsons("", Local(), 1);
    Settle();
    EXPECT_TRUE(LoggedRequests().empty());
    const auto warnings = LogLines(engine::LogLevel::Warning);
    EXPECT_NE(warnings.back().Text.find("No storage path is configured"), std::string::npos) << warnings.back().Text;
}

TEST_F(RemoteDownloader, RandomizerRaisesTheShortPath) {
    Storage.Served.Write("skins/r.png", "skin");
    StartDownloader();
    Record();
    fs::create_directories(Local() + "skins");
    D->DownloadFileRandomizer("skins/r.png", Local() + "skins/r.png", "skins/r.png");
    Settle();
    // The event carries the third argument, the short path, and not the full local path.
    EXPECT_EQ(Calls, std::vector<std::string>{"randomizer skins/r.png"});
    EXPECT_EQ(ReadFile(Local() + "skins/r.png"), "skin");
}

TEST_F(RemoteDownloader, ItemFileThatCannotBeStoredIsReportedAsAFailure) {
    Storage.Served.Write("icons/a.png", "served");
    StartDownloader();
    Record();
    // The same missing folder that still raises the id of a JSON file turns an item download into
    // a false callback, so the two kinds must not share this step unchanged.
    D->DownloadFile("icons/a.png", Local() + "icons/a.png", "icons/a.png", true, false, Callback());  // no icons/ folder
    Settle();
    EXPECT_EQ(Calls, std::vector<std::string>{"callback false"});
    EXPECT_EQ(LogLines(engine::LogLevel::Error).size(), 1u);
}

TEST_F(RemoteDownloader, RoutinesStopWithTheirObjectAndRaiseNothing) {
    Storage.Served.Write("icons/a.png", "served");
    // The delay is long enough for both transfers to be still open when the object is switched off
    // two frames later.
    StartDownloader({"--delay-ms", "300"});
    Record();
    fs::create_directories(Local() + "icons");
    D->DownloadFile("icons/a.png", Local() + "icons/a.png", "icons/a.png", true, false, Callback());
    D->DownloadJsons("content.json", Local() + "content.json", 0);
    Host->RunFrames(2);
    Owner->SetActive(false);
    // Idle: the transfers were dropped, and nothing of theirs is queued or on its way.
    ASSERT_TRUE(FramesUntil([&] { return Runtime->IsIdle(); }));
    // Extra frames after the idle point give a late callback the chance to show itself.
    Host->RunFrames(5);
    EXPECT_TRUE(Calls.empty());
    EXPECT_FALSE(fs::exists(Local() + "icons/a.png"));
    EXPECT_EQ(Runtime->GetScene().Routines().Count(), 0u);
}

}  // namespace

namespace {

// Transient failures of catalog JSON files are tried again on the frame clock; other
// downloads and other failures are not.
class RemoteDownloaderRetry : public RemoteDownloader {
protected:
    // Kept apart from Record, so the tests above see only the events they name. Call it after
    // StartDownloader.
    void RecordFailures() {
        Connections.push_back(D->DownloadFailContent.Subscribe([this](int id) { Calls.push_back("failed " + std::to_string(id)); }));
    }
    // The waits between tries run on the scene clock, so they must be measured with it and not
    // with wall time.
    double Now() const { return Runtime->GetScene().Clock().Time(); }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (auto& line : LogLines(engine::LogLevel::Warning)) out.push_back(line.Text);
        return out;
    }
};

TEST_F(RemoteDownloaderRetry, JsonThatFailsTwiceLandsOnTheThirdTryAfterOneAndTwoSeconds) {
    Storage.Served.Write("content.json", "{}");
    // The emulator fails the first two requests for this path and then serves it, so the third one
    // succeeds.
    StartDownloader({"--flaky-path", "content.json", "--flaky-count", "2"});
    Record();
    RecordFailures();
    double start = Now();
    D->DownloadJsons("content.json", Local() + "content.json", 0);
    ASSERT_TRUE(FramesUntil([&] { return !Calls.empty(); }, 20));
    EXPECT_EQ(Calls, std::vector<std::string>{"content 0"});
    // The waits add up: 1 s after the first failure and 2 s after the second.
    EXPECT_GE(Now() - start, 3.0);  // frames keep running while the loopback answers, so no upper bound
    EXPECT_EQ(LoggedRequests().size(), 3u);
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("503"), std::string::npos) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with("content.json; trying again in 1 s")) << warnings[0];
    EXPECT_TRUE(warnings[1].ends_with("trying again in 2 s")) << warnings[1];
}

TEST_F(RemoteDownloaderRetry, JsonGivesUpAfterThreeRetriesAndReportsTheFailure) {
    // 100 failures are far more than the downloader will try, so it can only give up.
    StartDownloader({"--flaky-path", "content.json", "--flaky-count", "100", "--flaky-status", "500"});
    Record();
    RecordFailures();
    double start = Now();
    D->DownloadJsons("content.json", Local() + "content.json", 0);
    ASSERT_TRUE(FramesUntil([&] { return !Calls.empty(); }, 20));
    EXPECT_EQ(Calls, std::vector<std::string>{"failed 0"});
    // The wait doubles with each retry: 1 + 2 + 4 = 7 s.
    EXPECT_GE(Now() - start, 7.0);
    // The first request and three retries.
    EXPECT_EQ(LoggedRequests().size(), 4u);
    Settle();
    // Checked again after settling, so a second report or a late retry would be noticed.
    EXPECT_EQ(Calls, std::vector<std::string>{"failed 0"});
}

TEST_F(RemoteDownloaderRetry, RetryAfterIsHonouredUpToThirtySeconds) {
    struct Case { std::string Header; double Wait; };
    StartDownloader();
    // A header of 5 is used as it stands, while 100 is cut down to the limit of 30.
    for (const Case& c : {Case{"5", 5}, Case{"100", 30}}) {
        // The header value is a launch option of the emulator, so each case needs a server of its
        // own. The helper is then pointed at it and fetches a token from it.
        ServedStorage storage;
        storage.Served.Write("servers.json", "[]");
        storage.Start({"--flaky-path", "servers.json", "--flaky-status", "429", "--retry-after", c.Header});
        auto settings = app::DropboxHelper::Settings();
        settings.ContentUrl = storage.Url();
        settings.ApiUrl = storage.Url();
        app::DropboxHelper::Configure(settings, *Client);
        InitializeToken();
        Calls.clear();
        Record();
        double start = Now();
        D->DownloadJsons("servers.json", Local() + "servers.json", 1);
        ASSERT_TRUE(FramesUntil([&] { return !Calls.empty(); }, 40)) << c.Header;
        EXPECT_EQ(Calls.front(), "content 1");
        EXPECT_GE(Now() - start, c.Wait) << c.Header;
        EXPECT_TRUE(LogContains("trying again in " + std::to_string(int(c.Wait)) + " s")) << c.Header;
        // Ends this round's subscriptions; otherwise the next Record would add a second set and
        // each event would be listed twice.
        Connections.clear();
    }
}

TEST_F(RemoteDownloaderRetry, ItemFilesAndRefusalsAreNotRetried) {
    // Only the first request fails, so a retry would succeed and turn the callback to true. A
    // false one shows that none was made.
    StartDownloader({"--flaky-path", "icons/a.png", "--flaky-count", "1"});
    Record();
    RecordFailures();
    fs::create_directories(Local() + "icons");
    D->DownloadFile("icons/a.png", Local() + "icons/a.png", "icons/a.png", true, false, Callback());
    D->DownloadJsons("missing.json", Local() + "missing.json", 3);  // 409: not transient
    Settle();
    std::multiset<std::string> got(Calls.begin(), Calls.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"callback false", "failed 3"}));
    // One request for each download, so neither was repeated.
    EXPECT_EQ(LoggedRequests().size(), 2u);
}

TEST_F(RemoteDownloaderRetry, AnExpiredTokenIsRenewedOnceForAllDownloadsThatSawIt) {
    for (auto name : {"a.json", "b.json", "icons/c.png"}) Storage.Served.Write(name, name);
    // Tokens live for one second on the emulator's own clock, which is read from a file, so the
    // test can make one expire without waiting.
    StartDownloader({"--token-ttl", "1", "--clock-file", Storage.ClockFile});
    Record();
    fs::create_directories(Local() + "icons");
    Storage.SetClock(2);  // past the first token's lifetime; the renewed one lives until 3
    D->DownloadJsons("a.json", Local() + "a.json", 0);
    D->DownloadJsons("b.json", Local() + "b.json", 1);
    D->DownloadFile("icons/c.png", Local() + "icons/c.png", "icons/c.png", true, false, Callback());
    Settle();
    std::multiset<std::string> got(Calls.begin(), Calls.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"content 0", "content 1", "handler " + Local() + "icons/c.png icons/c.png 10",
                                               "callback true"}));
    // Three downloads are refused for the same token, but they must share one renewal instead of
    // asking for three.
    EXPECT_EQ(LoggedRequests("/oauth2/token").size(), 2u);  // the first token and one renewal
    // Three refused requests and three repeated ones; token requests are not counted in this list.
    EXPECT_EQ(LoggedRequests().size(), 6u);
}

TEST_F(RemoteDownloaderRetry, AnAnswerThatUnpacksPastTheCapFailsCleanlyNamingThePath) {
    StartDownloader({"--gzip-bomb", "content.json", "--gzip-bomb-mb", "64"});
    auto settings = app::DropboxHelper::Settings();
    // 1 << 20 is 1048576, the number expected in the warning. The answer unpacks to 64 MB, so the
    // cap has to apply to the unpacked size, however small the packed body is.
    settings.MaxJsonBytes = 1 << 20;
    app::DropboxHelper::Configure(settings, *Client);
    Record();
    RecordFailures();
    D->DownloadJsons("content.json", Local() + "content.json", 0);
    Settle();
    EXPECT_EQ(Calls, std::vector<std::string>{"failed 0"});
    EXPECT_FALSE(fs::exists(Local() + "content.json"));
    // A repeat would bring the same oversized answer, so this failure is final at once.
    EXPECT_EQ(LoggedRequests().size(), 1u);  // not retried
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("larger than 1048576 bytes"), std::string::npos) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with(" content.json")) << warnings[0];
}

TEST(RemoteStorageSettings, TransferCapsComeFromTheConfiguration) {
    engine::Configuration config;
    auto defaults = app::StorageSettings::FromConfiguration(config);
    EXPECT_EQ(defaults.MaxJsonBytes, 64ull << 20);
    EXPECT_EQ(defaults.MaxFileBytes, 512ull << 20);
    EXPECT_EQ(defaults.MaxImageBytes, 32ull << 20);
    config.Set("http.max_json_bytes", "1000");
    // A negative size is not usable, so the default of 512 MiB stays in force while the two other
    // settings take effect.
    config.Set("http.max_file_bytes", "-5");
    config.Set("http.max_image_bytes", "2000");
    auto set = app::StorageSettings::FromConfiguration(config);
    EXPECT_EQ(set.MaxJsonBytes, 1000u);
    EXPECT_EQ(set.MaxFileBytes, 512ull << 20);
    EXPECT_EQ(set.MaxImageBytes, 2000u);
}

}  // namespace

namespace {

TEST_F(RemoteDownloader, AKnownRevisionIsAnsweredUnchangedAndAStaleOneDownloadsTheFile) {
    StartDownloader();
    Record();
    // An unchanged answer has its own event, so a listener can tell that the local copy was left
    // alone.
    Connections.push_back(D->DownloadUnchangedContent.Subscribe([this](int id) { Calls.push_back("unchanged " + std::to_string(id)); }));
    Storage.Served.Write("names.json", "{\"n\": 1}");
    D->DownloadJsons("names.json", Local() + "names.json", 6);
    Settle();
    // The downloader remembers the revision by id, taken from the answer that has just arrived.
    const std::string revision = D->RevisionOf(6);
    ASSERT_FALSE(revision.empty());

    // Marks the local copy with text the server never sends, so an unwanted download would
    // overwrite it visibly.
    std::ofstream(Local() + "names.json") << "local";
    D->DownloadJsons("names.json", Local() + "names.json", 6, revision);
    Settle();
    EXPECT_EQ(ReadFile(Local() + "names.json"), "local");  // nothing came down

    // New content gives the file a new revision, so the one passed next is out of date and the
    // whole file is sent.
    Storage.Served.Write("names.json", "{\"n\": 2}");
    D->DownloadJsons("names.json", Local() + "names.json", 6, revision);
    Settle();
    EXPECT_EQ(Calls, (std::vector<std::string>{"content 6", "unchanged 6", "content 6"}));
    EXPECT_EQ(ReadFile(Local() + "names.json"), "{\"n\": 2}");
    EXPECT_NE(D->RevisionOf(6), revision);
}

TEST(DownloaderRevision, OnlyAPlainTokenFromTheMetadataIsTaken) {
    struct Case {
        const char* metadata;
        const char* revision;
    };
    // "rev" is preferred, and "content_hash" is used when "rev" is missing or not a plain token,
    // as with the quote in the third case. A line break would end a header line early, so such a
    // value is dropped. A number or text that is not JSON also gives an empty revision.
    for (const Case c : {Case{R"({"rev": "015f9a3b"})", "015f9a3b"},
                         Case{R"({"content_hash": "ab_c-9"})", "ab_c-9"},
                         Case{R"({"rev": "a\"b", "content_hash": "ok"})", "ok"},
                         Case{R"({"rev": "a\r\nX-Injected: 1"})", ""},
                         Case{R"({"rev": 12})", ""},
                         Case{"not json", ""}}) {
        engine::HttpResponse response;
        response.Headers.push_back({"Dropbox-API-Result", c.metadata});
        EXPECT_EQ(Downloader::RevisionIn(response), c.revision) << c.metadata;
    }
    // An answer without the metadata header is a normal case and gives an empty revision.
    EXPECT_EQ(Downloader::RevisionIn(engine::HttpResponse{}), "");
}

}  // namespace
