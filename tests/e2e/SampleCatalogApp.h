#pragma once
// The set-up most end-to-end suites share: the sample catalog written into a folder, the
// storage emulator serving it with demo credentials, and the app's arguments and
// configuration pointing at it.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"

namespace testing_support::sample {

/// Writes the sample catalog under `folder`/app and the emulator's credentials beside it.
inline void WriteCatalog(const TempFolder& folder) {
    const std::string cmd = std::string(BLOCKSHELF_BIN_DIR) + "/catalog-gen --out '" + folder.Path() + "/app' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    folder.Write("credentials.json", nlohmann::json{{"app_key", "k"}, {"app_secret", "s"}, {"refresh_token", "r"}}.dump());
}

/// The emulator's arguments for that catalog; `faults` are more of them (fail paths, logs).
inline std::vector<std::string> EmulatorArgs(const TempFolder& folder, const std::vector<std::string>& faults = {}) {
    std::vector<std::string> args = {"--root", folder.Path() + "/app", "--credentials", folder.Path() + "/credentials.json"};
    args.insert(args.end(), faults.begin(), faults.end());
    return args;
}

/// Writes `folder`/config.json for a storage service at `serviceUrl` (one that need not be
/// running): its addresses, the credentials, the file names of the catalog under
/// `catalog`/app, and the members of `extra`. Returns the file's path.
inline std::string WriteConfigFor(const TempFolder& folder, const TempFolder& catalog, const std::string& serviceUrl,
                                  const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json config = {{"storage", {{"api_url", serviceUrl}, {"content_url", serviceUrl},
                                          {"app_key", "k"}, {"app_secret", "s"}, {"refresh_token", "r"}}}};
    std::ifstream in(catalog.Path() + "/app/catalog.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    for (auto& [k, v] : manifest.items())
        if (k.rfind("catalog.", 0) == 0) config[k] = v;
    for (auto& [k, v] : extra.items()) config[k] = v;
    folder.Write("config.json", config.dump());
    return folder.Path() + "/config.json";
}

/// Writes `folder`/config.json for the emulator serving the catalog in the same folder.
inline void WriteConfig(const TempFolder& folder, const EmulatorProcess& emulator,
                        const nlohmann::json& extra = nlohmann::json::object()) {
    WriteConfigFor(folder, folder, emulator.BaseUrl(), extra);
}

/// The app's arguments on that configuration; a size of 0 keeps the default screen.
inline std::vector<std::string> AppArgs(const TempFolder& folder, int width = 0, int height = 0) {
    std::vector<std::string> args = {"--scene", "app", "--data-dir", folder.Path() + "/data", "--config", folder.Path() + "/config.json"};
    if (width > 0 && height > 0) args.insert(args.end(), {"--width", std::to_string(width), "--height", std::to_string(height)});
    return args;
}

/// Sends a command and expects the app to take it.
inline nlohmann::json SendOk(AppProcess& app, const nlohmann::json& command) {
    nlohmann::json answer = app.Send(command);
    EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    return answer;
}

/// Runs the start-up through (the loading screen, the catalog's transfers); false when the
/// transfers did not end.
inline bool StartUpDone(AppProcess& app) {
    app.Send({{"cmd", "wait"}, {"seconds", 3}});
    const bool idle = app.Send({{"cmd", "idle"}, {"timeout", 30}})["idle"] == true;
    app.Send({{"cmd", "frames"}, {"n", 5}});
    return idle;
}

/// One app on the sample catalog, kept for a whole suite (started in SetUpTestSuite,
/// stopped in TearDownTestSuite).
struct SuiteApp {
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<EmulatorProcess> emulator;
    std::unique_ptr<AppProcess> app;

    /// Writes the catalog, starts the emulator and the app, and runs the start-up through.
    void Start() {
        folder = std::make_unique<TempFolder>();
        ASSERT_NO_FATAL_FAILURE(WriteCatalog(*folder));
        emulator = std::make_unique<EmulatorProcess>(EmulatorArgs(*folder));
        WriteConfig(*folder, *emulator);
        app = std::make_unique<AppProcess>(AppArgs(*folder), folder->Path() + "/app.log");
        ASSERT_TRUE(StartUpDone(*app));
    }
    void Stop() {
        if (app) app->Quit();
        app.reset();
        emulator.reset();
        folder.reset();
    }
};

}  // namespace testing_support::sample
