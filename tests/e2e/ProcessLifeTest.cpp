// The app's life as a process: stop signals, kills, a second instance on the same data
// folder, a final save that cannot be written, configuration mistakes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;

namespace {

namespace sample = testing_support::sample;

// A file that cannot be opened gives an empty string and no error, so a check that looks for a
// text in it fails in the ordinary way.
std::string ReadText(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

/// Runs a binary of the build with a shell command line; returns the exit code.
int RunTool(const std::string& commandLine) {
    int status = std::system((std::string(BLOCKSHELF_BIN_DIR) + "/" + commandLine).c_str());
    // std::system returns a wait status, not the exit code: a tool that exits with 1 gives 256 on
    // Linux, which WEXITSTATUS turns back into 1. A shell that did not exit normally gives -1,
    // which the callers' checks for a non-zero code count as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The favourite stored in a data folder's settings file, or null.
json StoredFavourite(const fs::path& dataDir, const std::string& key) {
    std::ifstream in(dataDir / "settings.json");
    if (!in) return nullptr;
    json doc = json::parse(in);
    // Asks contains() first, because operator[] on a json that is not const would add the missing
    // key. A file without an "int" member also ends up as null here.
    return doc["int"].contains(key) ? doc["int"][key] : json(nullptr);
}

// The catalog is generated once for the suite, while each test gets a new work folder and
// emulator. The tests hold their app in a local variable, so it is gone before the fixture takes
// down the emulator and the folder it uses.
class ProcessLife : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _catalog = new testing_support::TempFolder();
        // WriteCatalog reports a failure with ASSERT, which only leaves WriteCatalog itself; the
        // wrapper makes the suite's set-up stop as well.
        ASSERT_NO_FATAL_FAILURE(sample::WriteCatalog(*_catalog));
    }
    static void TearDownTestSuite() {
        delete _catalog;
        _catalog = nullptr;
    }

    void SetUp() override {
        // Started before the configuration is written, since that needs the emulator's address.
        _emulator = std::make_unique<EmulatorProcess>(sample::EmulatorArgs(*_catalog));
        sample::WriteConfigFor(_work, *_catalog, _emulator->BaseUrl());
    }

    fs::path DataDir() const { return fs::path(_work.Path()) / "data"; }
    std::string Config() const { return _work.Path() + "/config.json"; }

    std::unique_ptr<AppProcess> StartApp(const std::string& stderrName = "app.err") {
        return std::make_unique<AppProcess>(sample::AppArgs(_work), _work.Path() + "/" + stderrName);
    }

    /// Waits for the catalog and marks the first mod a favourite; returns its key.
    static std::string LoadAndMarkAFavourite(AppProcess& app) {
        // Throws instead of using ASSERT, which works only in functions that return void.
        // GoogleTest reports the exception as a failure of the running test.
        app.Send({{"cmd", "wait"}, {"seconds", 2.6}});
        app.Send({{"cmd", "idle"}, {"timeout", 30}});
        app.Send({{"cmd", "frames"}, {"n", 3}});
        json mods = app.Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]["ModsList"];
        if (mods.empty()) throw std::runtime_error("the catalog did not load");
        const std::string key = mods[0]["UrlPathSource"];
        if (app.Send({{"cmd", "favorite"}, {"key", key}})["ok"] != true) throw std::runtime_error("no favourite");
        return key;
    }

    static testing_support::TempFolder* _catalog;
    testing_support::TempFolder _work;
    std::unique_ptr<EmulatorProcess> _emulator;
};

testing_support::TempFolder* ProcessLife::_catalog = nullptr;

TEST_F(ProcessLife, TermIntAndHupQuitInOrderAndKeepAFavouriteJustMade) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        // Each signal starts from an empty data folder. Otherwise the settings and log left by the
        // SIGTERM round could satisfy the checks of the SIGINT round.
        fs::remove_all(DataDir());
        auto app = StartApp();
        const std::string key = LoadAndMarkAFavourite(*app);
        // The signal follows the favourite directly, with no waiting command between them, unlike
        // the kill test below, which first gives the app a second.
        EXPECT_EQ(app->SignalAndWait(sig), 0) << strsignal(sig);
        EXPECT_EQ(StoredFavourite(DataDir(), key), 1) << strsignal(sig);
        EXPECT_NE(ReadText(DataDir() / "blockshelf.log").find("Quit on a stop signal"), std::string::npos) << strsignal(sig);
    }
}

TEST_F(ProcessLife, AKillASecondAfterAFavouriteKeepsIt) {
    std::string key;
    {
        // The inner block destroys the killed app before a second one starts on the same data
        // folder.
        auto app = StartApp();
        key = LoadAndMarkAFavourite(*app);
        app->Send({{"cmd", "wait"}, {"seconds", 1.0}});
        app->Send({{"cmd", "idle"}, {"timeout", 30}});
        // A kill gives the process no chance to save on its way out, so the favourite must be in
        // the file already.
        app->Kill();
    }
    // Read before the next start, so that what is found was written by the killed run.
    EXPECT_EQ(StoredFavourite(DataDir(), key), 1);
    auto app = StartApp();
    EXPECT_EQ(app->Send({{"cmd", "settings"}, {"key", key}})["value"], 1);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(ProcessLife, ASecondInstanceOnTheSameDataFolderSaysSoAndLeavesTheFirstAlone) {
    auto first = StartApp();
    const std::string key = LoadAndMarkAFavourite(*first);
    // A temporary file of the first instance's, as a download in flight would have.
    const fs::path inFlight = DataDir() / ".content.json.tmp-1-2-3";
    // A normal start sweeps such files away, as the next test shows, so the second instance has to
    // give up before it gets to that step.
    std::ofstream(inFlight) << "partial";

    const std::string err = _work.Path() + "/second.err";
    const int code = RunTool("blockshelf --headless --frames 5 --scene app --data-dir '" + DataDir().string() +
                             "' --config '" + Config() + "' 2> '" + err + "' > /dev/null");
    EXPECT_NE(code, 0);
    EXPECT_NE(ReadText(err).find("Another Blockshelf is already running on the data folder"), std::string::npos)
        << ReadText(err);
    EXPECT_TRUE(fs::exists(inFlight));

    first->Send({{"cmd", "wait"}, {"seconds", 1.0}});
    EXPECT_EQ(first->Quit(), 0);
    EXPECT_EQ(StoredFavourite(DataDir(), key), 1);
    fs::remove(inFlight);
}

TEST_F(ProcessLife, TheNextStartSweepsTemporaryFilesAKilledRunLeftAnywhere) {
    fs::create_directories(DataDir() / "maps" / "source");
    // One file lies in the data folder itself and one two folders down, so a sweep of the top
    // level alone would not pass.
    for (auto name : {".settings.json.tmp-9-0-1", "maps/source/.m.mcworld.tmp-9-1-2"})
        std::ofstream(DataDir() / name) << std::string(4096, 'x');
    auto app = StartApp();
    // The answer to this command shows that the app is up, so the checks below do not race its
    // start.
    app->Send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_FALSE(fs::exists(DataDir() / ".settings.json.tmp-9-0-1"));
    EXPECT_FALSE(fs::exists(DataDir() / "maps/source/.m.mcworld.tmp-9-1-2"));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(ProcessLife, QuitReportsAFinalSaveThatCouldNotBeWritten) {
    // A file can neither be opened for writing at nor renamed over an existing folder, and that
    // holds for root too, where taking away permissions would not stop the save.
    fs::create_directories(DataDir() / "settings.json");  // a folder where the file should be
    auto app = StartApp();
    LoadAndMarkAFavourite(*app);
    // Sent as a plain command because the test needs the answer's error text; Wait() then collects
    // the exit code.
    const json answer = app->Send({{"cmd", "quit"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("settings could not be saved"), std::string::npos) << answer;
    EXPECT_EQ(app->Wait(), 1);
}

TEST_F(ProcessLife, QuitReportsAFullDisk) {
    fs::create_directories(DataDir());
    // Mounting needs privileges, so the test is skipped where they are lacking. The 64 MB limit
    // keeps the filling below short.
    if (mount("tmpfs", DataDir().c_str(), "tmpfs", 0, "size=64m") != 0) GTEST_SKIP() << "cannot mount a small file system here";
    // Declared before the app, so it is destroyed after it, and it also runs when an ASSERT leaves
    // the test early. MNT_DETACH lets the unmount succeed even while something still has a file
    // open there.
    struct Unmount {
        fs::path Dir;
        ~Unmount() { umount2(Dir.c_str(), MNT_DETACH); }
    } unmount{DataDir()};
    auto app = StartApp();
    LoadAndMarkAFavourite(*app);
    app->Send({{"cmd", "frames"}, {"n", 1}});
    {
        // Fill what is left, then give the autosave back nothing.
        int fd = open((DataDir() / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // Blocks of 65536 bytes fill most of the space and single bytes take what remains. With
        // 102400 bytes left, one write takes 65536, the next at most the remaining 36864, and
        // after that write returns -1, which ends the loop.
        std::string block(1 << 16, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        while (write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }
    // Marks the second mod, as the first is a favourite already; this leaves a change to save when
    // there is no room for it.
    app->Send({{"cmd", "favorite"}, {"key", app->Send({{"cmd", "inspect"}, {"probe", "catalog"}})["catalog"]["ModsList"][1]["UrlPathSource"]}});
    const json answer = app->Send({{"cmd", "quit"}});
    EXPECT_EQ(answer["ok"], false) << answer;
    EXPECT_EQ(app->Wait(), 1);
}

TEST_F(ProcessLife, ConfigurationMistakesStopTheStartWithoutShowingASecret) {
    const std::string secret = "sEcReT-Ab12Cd34Ef";
    // BadJson marks the cases whose file exists but has content to be refused; those are given to
    // the storage emulator as well.
    struct Case {
        const char* Label;
        std::string Text;  // empty: the named file is absent; "/" : it is a folder
        bool BadJson = false;
    };
    const std::vector<Case> cases = {
        {"mistake after the secret", "{\"storage\": {\"app_secret\": \"" + secret + "\" , }}", true},
        {"mistake inside the secret", "{\"storage\": {\"app_secret\": \"" + secret + "\t\"}}", true},
        {"unclosed secret", "{\"storage.refresh_token\": \"" + secret, true},
        {"root is not an object", "[\"" + secret + "\"]", true},
        {"missing", ""},
        {"folder", "/"},
    };
    for (const auto& c : cases) {
        const fs::path file = fs::path(_work.Path()) / "typo.json";
        // The cases share one path, and the one before may have left a file or a folder there.
        fs::remove_all(file);
        if (c.Text == "/") fs::create_directory(file);
        else if (!c.Text.empty()) std::ofstream(file) << c.Text;
        const std::string err = _work.Path() + "/typo.err";
        const int code = RunTool("blockshelf --headless --frames 2 --scene app --data-dir '" + DataDir().string() +
                                 "' --config '" + file.string() + "' > /dev/null 2> '" + err + "'");
        const std::string text = ReadText(err);
        EXPECT_NE(code, 0) << c.Label;
        EXPECT_NE(text.find("typo.json"), std::string::npos) << c.Label << ": " << text;
        EXPECT_EQ(text.find(secret), std::string::npos) << c.Label << ": " << text;
        // JSON parse errors tend to quote the text read last, possibly cut short. Looking for the
        // first eight characters, "sEcReT-A", catches a partial quote that the search for the
        // whole secret would miss.
        EXPECT_EQ(text.find(secret.substr(0, 8)), std::string::npos) << c.Label << ": " << text;
        // Compares pointers, not text. That works because `c` refers to an element of `cases`
        // itself, so it holds for the first case alone.
        if (c.Label == cases[0].Label) { EXPECT_NE(text.find("line 1, column"), std::string::npos) << text; }

        if (c.BadJson) {  // the storage emulator reads such files too
            // The redirection truncates the same error file, so what is read next comes from the
            // emulator and not from the app's run above.
            const int emulatorCode = RunTool("storage-emulator --root '" + _catalog->Path() + "/app' --credentials '" +
                                             file.string() + "' > /dev/null 2> '" + err + "'");
            const std::string emulatorText = ReadText(err);
            EXPECT_EQ(emulatorText.find(secret.substr(0, 8)), std::string::npos) << c.Label << ": " << emulatorText;
            EXPECT_NE(emulatorCode, 0) << c.Label;
            if (c.Label == cases[0].Label) { EXPECT_NE(emulatorText.find("line 1, column"), std::string::npos) << emulatorText; }
        }
    }
}

TEST_F(ProcessLife, AConfigurationValueOfTheWrongTypeIsAnErrorNamingItsKey) {
    const std::string secret = "sEcReT-Ab12Cd34Ef";
    // Puts the secret where a number belongs. The message has to name the key by its dotted path,
    // "http" and "connect_timeout_s" joined, without quoting the value.
    _work.Write("typed.json", json{{"http", {{"connect_timeout_s", secret}}}}.dump());
    const std::string err = _work.Path() + "/typed.err";
    RunTool("blockshelf --headless --frames 2 --scene app --data-dir '" + DataDir().string() + "' --config '" +
            _work.Path() + "/typed.json' > /dev/null 2> '" + err + "'");
    const std::string text = ReadText(err);
    EXPECT_NE(text.find("Configuration key 'http.connect_timeout_s' must be a whole number"), std::string::npos) << text;
    EXPECT_EQ(text.find(secret.substr(0, 8)), std::string::npos) << text;
}

}  // namespace
