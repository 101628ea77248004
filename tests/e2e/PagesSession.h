/*
 * Generates a catalog once per test suite and gives each test its own work folder, emulator and
 * app process. A test first changes files under AppRoot() if it needs to, then calls Start(), and
 * from then on drives the app by JSON commands that all pass through Send(). The catalog folder is
 * shared by the tests of a suite, so a file one of them writes there is still in place for the
 * next. The helpers that send commands need a running app, so they come after Start() and before
 * the app quits.
 */
#pragma once
// The app on the sample catalog, started against the storage emulator and run until the
// catalog is in, for the end-to-end tests of the servers, nicknames and help pages.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"

namespace testing_support {

class PagesSession : public ::testing::Test {
protected:
    static constexpr const char* APP_KEY = "e2e-app-key";
    static constexpr const char* APP_SECRET = "e2e-app-secret";
    static constexpr const char* REFRESH_TOKEN = "e2e-refresh-token";

    static void SetUpTestSuite() {
        _catalog = new TempFolder();
        const std::string cmd = std::string(BLOCKSHELF_BIN_DIR) + "/catalog-gen --out '" + _catalog->Path() + "/app' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        _catalog->Write("credentials.json",
                        nlohmann::json{{"app_key", APP_KEY}, {"app_secret", APP_SECRET}, {"refresh_token", REFRESH_TOKEN}}.dump());
    }
    static void TearDownTestSuite() {
        delete _catalog;
        _catalog = nullptr;
    }

    static std::string AppRoot() { return _catalog->Path() + "/app"; }
    static nlohmann::json ReadJson(const std::string& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }

    /// Starts the storage emulator and the app; `extra` are more configuration members.
    /// Returns once the catalog is parsed.
    void Start(const nlohmann::json& extra = nlohmann::json::object()) {
        // The emulator comes first because its address goes into the app's configuration.
        _storage = std::make_unique<EmulatorProcess>(
            std::vector<std::string>{"--root", AppRoot(), "--credentials", _catalog->Path() + "/credentials.json"});
        nlohmann::json config = {{"storage", {{"api_url", _storage->BaseUrl()}, {"content_url", _storage->BaseUrl()},
                                              {"app_key", APP_KEY}, {"app_secret", APP_SECRET}, {"refresh_token", REFRESH_TOKEN}}}};
        const nlohmann::json manifest = ReadJson(AppRoot() + "/catalog.json");
        // rfind with position 0 matches only at the start of the key, so this copies the members
        // whose names begin with "catalog." and leaves the rest of the manifest out.
        for (auto& [k, v] : manifest.items())
            if (k.rfind("catalog.", 0) == 0) config[k] = v;
        // Applied last, so `extra` wins. It replaces whole top-level members: passing "storage"
        // would drop the addresses and credentials set above.
        for (auto& [k, v] : extra.items()) config[k] = v;
        _work.Write("config.json", config.dump());
        app = std::make_unique<AppProcess>(std::vector<std::string>{"--scene", "app", "--data-dir", _work.Path() + "/data",
                                                                    "--config", _work.Path() + "/config.json"},
                                           _work.Path() + "/app.log");
        Send({{"cmd", "wait"}, {"seconds", 2.6}});
        Send({{"cmd", "idle"}, {"timeout", 30}});
        Send({{"cmd", "frames"}, {"n", 3}});
        Send({{"cmd", "idle"}, {"timeout", 30}});
    }

    nlohmann::json Send(const nlohmann::json& command) { return app->Send(command); }
    nlohmann::json Tap(const std::string& path) {
        nlohmann::json answer = Send({{"cmd", "tap"}, {"path", path}});
        // A failed tap is recorded with its path but does not end the test; the caller still gets
        // the answer.
        EXPECT_EQ(answer["ok"], true) << path << ": " << answer.dump();
        return answer;
    }
    nlohmann::json Get(const std::string& path) { return Send({{"cmd", "get"}, {"path", path}}); }
    nlohmann::json Probe(const std::string& name) { return Send({{"cmd", "inspect"}, {"probe", name}})[name]; }
    void Wait(double seconds) { Send({{"cmd", "wait"}, {"seconds", seconds}}); }
    std::string Clipboard() { return Send({{"cmd", "clipboard"}})["text"]; }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        const nlohmann::json answer = Send({{"cmd", "toasts"}});
        for (auto& t : answer["toasts"]) out.push_back(t["text"]);
        return out;
    }
    bool LogHas(const std::string& text) {
        // Asks for the log from 0 on, so a line written during the start is found too.
        const nlohmann::json answer = Send({{"cmd", "log"}, {"since", 0}});
        for (auto& line : answer["lines"])
            if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    const std::string& WorkPath() const { return _work.Path(); }

    std::unique_ptr<AppProcess> app;

private:
    // Null outside a suite's run; being inline, it needs no definition in a source file.
    static inline TempFolder* _catalog = nullptr;
    std::unique_ptr<EmulatorProcess> _storage;
    TempFolder _work;
};

}  // namespace testing_support
