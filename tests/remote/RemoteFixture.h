/*
 * Lets a test run real requests against a local storage emulator while driving the engine by hand,
 * frame by frame. A test calls Start, or StartRuntime with a URL of its own, and then pumps frames
 * until its tasks finish. Setup goes from configuration to settings to client to the static
 * helper, and teardown undoes it in reverse. Log queries look from a mark taken at the end of
 * setup, since the log is shared by the whole process.
 */
#pragma once
// A runtime with a headless host, an emulator serving a folder, an HTTP client and a
// configured DropboxHelper: what the storage and downloader tests share.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/remote/DropboxHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "tests/net/NetTestSupport.h"

namespace testing_support {

class RemoteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        Storage.Served.Write("content.json", R"({"9cuc-": {}})");
    }

    // The helper is static and was configured with a reference to Client, so it is reset before
    // the client dies. Host and Client were built on Runtime and go before it.
    void TearDown() override {
        app::DropboxHelper::Reset();
        Host.reset();
        Client.reset();
        Runtime.reset();
    }

    /// Starts the emulator with extra flags, then the runtime and the client pointed at it.
    void Start(std::vector<std::string> extra = {}) {
        Storage.Start(std::move(extra));
        StartRuntime(Storage.Url());
    }

    // Both storage URLs get the same base. With withCredentials false the three credential keys
    // are not set here, which allows tests of an unconfigured login.
    void StartRuntime(const std::string& baseUrl, bool withCredentials = true) {
        engine::RuntimeOptions options;
        options.DataFolder = Data.Path();
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Host = std::make_unique<engine::HeadlessHost>(*Runtime);
        engine::Configuration& config = Runtime->Config();
        config.Set("storage.api_url", baseUrl);
        config.Set("storage.content_url", baseUrl);
        if (withCredentials) {
            config.Set("storage.app_key", APP_KEY);
            config.Set("storage.app_secret", APP_SECRET);
            config.Set("storage.refresh_token", REFRESH_TOKEN);
        }
        // Read after the last Set, because settings is a separate object built from the
        // configuration at this point.
        auto settings = app::StorageSettings::FromConfiguration(config);
        Client = std::make_unique<engine::HttpClient>(Runtime->Queue(), settings.Http);
        app::DropboxHelper::Configure(settings, *Client);
        LogStart = engine::Log::NextIndex();
    }

    /// Runs frames until the predicate holds (real time passes between frames).
    bool FramesUntil(const std::function<bool()>& done, double wallSeconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        // The predicate is tested before the clock, so a condition that already holds runs no
        // frame, and one met by the last frame still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host->RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // A failed ASSERT returns from this method, not from the calling test, which goes on unless it
    // checks HasFatalFailure.
    void InitializeToken() {
        engine::Task<> init = app::DropboxHelper::Initialize();
        ASSERT_TRUE(FramesUntil([&] { return init.IsCompleted(); }));
        ASSERT_FALSE(init.IsFaulted());
        ASSERT_TRUE(app::DropboxHelper::HasToken());
    }

    std::vector<engine::LogLine> LogLines(engine::LogLevel level) const {
        std::vector<engine::LogLine> out;
        for (auto& line : engine::Log::Since(LogStart))
            if (line.Level == level) out.push_back(line);
        return out;
    }

    bool LogContains(const std::string& text) const {
        for (auto& line : engine::Log::Since(LogStart))
            if (line.Text.find(text) != std::string::npos) return true;
        return false;
    }

    // Expects one JSON object per line; a malformed line throws. Requests without a path are
    // skipped, and a log that cannot be opened gives an empty list.
    std::vector<nlohmann::json> LoggedRequests(const std::string& path = "/2/files/download") const {
        std::vector<nlohmann::json> out;
        std::ifstream in(Storage.RequestLog);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["path"] == path) out.push_back(j);
        }
        return out;
    }

    // Binary mode keeps line endings as stored. An unreadable file gives an empty string, just
    // like an empty one.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    /// Local.Path: the data folder followed by "/".
    std::string Local() const { return Data.Path() + "/"; }

    ServedStorage Storage;
    TempFolder Data;
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;
    std::unique_ptr<engine::HttpClient> Client;
    uint64_t LogStart = 0;
};

}  // namespace testing_support
