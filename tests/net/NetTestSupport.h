#pragma once
// Shared by the network tests: a served folder, a credentials file and a running emulator.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "tests/net/EmulatorProcess.h"

namespace testing_support {

inline constexpr const char* APP_KEY = "k3y0123456789ab";
inline constexpr const char* APP_SECRET = "s3cr3t456789abc";
inline constexpr const char* REFRESH_TOKEN = "rt-0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY";

/// Pumps the queue until the predicate holds or about ten seconds pass.
inline bool PumpUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        queue.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// The app's configuration form, so the same file serves the emulator and the app.
inline std::string CredentialsJson() {
    return std::string(R"({"storage": {"app_key": ")") + APP_KEY + R"(", "app_secret": ")" + APP_SECRET +
           R"(", "refresh_token": ")" + REFRESH_TOKEN + R"("}})";
}

/// The served folder, the folder for local files, and the emulator over them.
struct ServedStorage {
    TempFolder Served;
    TempFolder Work;
    std::string RequestLog = Work.Path() + "/requests.jsonl";
    /// Pass with --clock-file: token lifetimes then run on SetClock, not on real time.
    std::string ClockFile = Work.Path() + "/clock";
    std::unique_ptr<EmulatorProcess> Emulator;

    /// Written whole and renamed into place, so the emulator never reads half a number.
    void SetClock(double seconds) const {
        const std::string next = ClockFile + ".next";
        std::ofstream(next) << seconds;
        std::rename(next.c_str(), ClockFile.c_str());
    }

    void Start(std::vector<std::string> extra = {}) {
        Work.Write("credentials.json", CredentialsJson());
        std::vector<std::string> args{"--root", Served.Path(), "--credentials", Work.Path() + "/credentials.json",
                                      "--request-log", RequestLog};
        args.insert(args.end(), extra.begin(), extra.end());
        Emulator = std::make_unique<EmulatorProcess>(args);
    }
    std::string Url() const { return Emulator->BaseUrl(); }
};

}  // namespace testing_support
