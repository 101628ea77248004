/*
 * Runs the app's process against a storage emulator and gives tests short helpers to drive it with
 * JSON commands. The generated catalog is shared by the suite, while each test has its own work
 * folder, so what the app saves does not reach the next test. StartEmulator must come before
 * StartApp, because it writes the config.json the app is started with.
 */
#pragma once
// The real binary against the storage emulator serving the sample catalog, as the
// addon maker's end-to-end tests drive it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"

namespace addonmaker_e2e {

using nlohmann::json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;

inline const char* APP_KEY = "e2e-app-key";
inline const char* APP_SECRET = "e2e-app-secret";
inline const char* REFRESH_TOKEN = "e2e-refresh-token";

// A missing or malformed file makes the parse throw, which fails the test.
inline json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

class AddonMakerApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _catalog = new testing_support::TempFolder();
        std::string cmd = std::string(BLOCKSHELF_BIN_DIR) + "/catalog-gen --out '" + _catalog->Path() + "/app' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        _catalog->Write("credentials.json",
                        json{{"app_key", APP_KEY}, {"app_secret", APP_SECRET}, {"refresh_token", REFRESH_TOKEN}}.dump());
    }
    static void TearDownTestSuite() {
        delete _catalog;
        _catalog = nullptr;
    }

    std::string AppRoot() const { return _catalog->Path() + "/app"; }
    std::string DataDir() const { return _work.Path() + "/data"; }

    // `faults` are extra emulator arguments, such as {"--fail-path", "addonmaker.json"}.
    void StartEmulator(std::vector<std::string> faults = {}) {
        std::vector<std::string> args = {"--root", AppRoot(), "--credentials", _catalog->Path() + "/credentials.json"};
        args.insert(args.end(), faults.begin(), faults.end());
        // Started before the config is built, which needs its address.
        _emulator = std::make_unique<EmulatorProcess>(args);
        json config = {{"storage", {{"api_url", _emulator->BaseUrl()}, {"content_url", _emulator->BaseUrl()},
                                    {"app_key", APP_KEY}, {"app_secret", APP_SECRET}, {"refresh_token", REFRESH_TOKEN}}}};
        const json manifest = ReadJson(AppRoot() + "/catalog.json");
        // Copies just the manifest's keys that begin with "catalog."; rfind from position 0 is a
        // prefix test.
        for (auto& [k, v] : manifest.items())
            if (k.rfind("catalog.", 0) == 0) config[k] = v;
        _work.Write("config.json", config.dump());
    }

    std::unique_ptr<AppProcess> StartApp() {
        auto app = std::make_unique<AppProcess>(
            std::vector<std::string>{"--scene", "app", "--data-dir", DataDir(), "--config", _work.Path() + "/config.json"},
            _work.Path() + "/app.log");
        // The start-up screen, the token and the catalog files.
        app->Send({{"cmd", "wait"}, {"seconds", 2.6}});
        Settle(*app);
        return app;
    }

    /// Runs frames until the background work has settled.
    static void Settle(AppProcess& app) {
        // Finished work can start more in the frames that follow, so one idle wait is not enough;
        // each round waits again.
        for (int i = 0; i < 3; ++i) {
            app.Send({{"cmd", "idle"}, {"timeout", 30}});
            app.Send({{"cmd", "frames"}, {"n", 3}});
        }
    }

    static json Tap(AppProcess& app, const std::string& path) {
        json answer = app.Send({{"cmd", "tap"}, {"path", path}});
        EXPECT_EQ(answer["ok"], true) << path << ": " << answer.dump();
        // Lets the tap take effect before the caller inspects the screen.
        app.Send({{"cmd", "frames"}, {"n", 2}});
        return answer;
    }
    static json Type(AppProcess& app, const std::string& path, const std::string& text) {
        json answer = app.Send({{"cmd", "type"}, {"path", path}, {"text", text}});
        EXPECT_EQ(answer["ok"], true) << path << ": " << answer.dump();
        return answer;
    }
    static json Addons(AppProcess& app) { return app.Send({{"cmd", "inspect"}, {"probe", "addons"}})["addons"]; }
    static json Installs(AppProcess& app) { return app.Send({{"cmd", "installs"}})["installs"]; }
    static std::vector<std::string> CardNames(const json& addons) {
        std::vector<std::string> names;
        for (auto& card : addons["cards"]) names.push_back(card["InternalName"]);
        return names;
    }

    // Static, so it outlives the fixture object that gtest makes for each test.
    static testing_support::TempFolder* _catalog;
    testing_support::TempFolder _work;
    // Declared after `_work`, so it is destroyed before the folder that may hold its request log.
    std::unique_ptr<EmulatorProcess> _emulator;
};

// `inline` lets several test sources include this definition.
inline testing_support::TempFolder* AddonMakerApp::_catalog = nullptr;

}  // namespace addonmaker_e2e
