#pragma once
// What the storage emulator serves and which faults it injects.
#include <cstdint>
#include <set>
#include <string>

namespace tools {

struct EmulatorOptions {
    std::string Root = ".";
    int Port = 0;  // 0: any free port
    int Threads = 32;
    std::string AppKey;
    std::string AppSecret;
    std::string RefreshToken;
    std::string RequestLog;  // JSON lines; empty: no log

    // Faults.
    double FailRate = 0;  // share of downloads answered with 500
    uint32_t Seed = 1;
    std::set<std::string> FailPaths;      // storage-relative, answered with 500
    std::set<std::string> TruncatePaths;  // connection closed halfway through the body
    double TruncateRate = 0;
    int DelayMs = 0;       // before every answer
    int TokenTtlSeconds = 14400;
    std::string ClockFile;  // non-empty: token lifetimes run on the seconds written in it
    std::string TokenFault;  // "", "refuse" (400 JSON), "empty" (500, empty body), "text" (503, plain text), "leak"
    std::set<std::string> FlakyPaths;  // the first FlakyCount downloads of each answer FlakyStatus
    int FlakyCount = 1;
    int FlakyStatus = 503;
    int RetryAfterSeconds = -1;  // >= 0: a Retry-After header on flaky answers
    std::set<std::string> HangPaths;   // no answer at all: held open, then closed unanswered
    std::set<std::string> StallPaths;  // headers and half the body, then no byte more
    std::set<std::string> GzipBombPaths;  // answered with gzip of GzipBombMegabytes zero bytes
    int GzipBombMegabytes = 64;

    /// Fills the three credentials from a JSON file: flat "app_key"/"app_secret"/"refresh_token"
    /// or the app's own configuration form {"storage": {"app_key": ...}}. Throws on a bad file.
    void LoadCredentials(const std::string& file);
};

}  // namespace tools
