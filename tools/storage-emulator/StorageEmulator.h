#pragma once
// StorageEmulator: serves one folder as the storage service's app folder on 127.0.0.1,
// with the token endpoint, the download, upload and listing endpoints, fault injection
// and a request log.
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "tools/storage-emulator/EmulatorOptions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tools {

class StorageEmulator {
public:
    explicit StorageEmulator(EmulatorOptions options);
    ~StorageEmulator();

    /// Binds 127.0.0.1 (the given port or any); returns the port, or -1.
    int Bind();
    /// Serves until Stop(); blocks.
    bool Serve();
    void Stop();

private:
    void HandleToken(const httplib::Request& req, httplib::Response& res);
    void HandleDownload(const httplib::Request& req, httplib::Response& res);
    // Publishing (StorageEmulatorUpload.cpp): upload and folder listing.
    void HandleUpload(const httplib::Request& req, httplib::Response& res);
    void HandleListFolder(const httplib::Request& req, httplib::Response& res);
    /// "" for a live token this emulator issued, else the service's error tag.
    std::string TokenError(const httplib::Request& req);
    /// Answers the fault configured for the path (flaky, failing, dice); false when none.
    bool InjectFault(const std::string& relative, httplib::Response& res);
    void LogRequest(const httplib::Request& req, const httplib::Response& res);
    bool Roll(double rate);
    std::string NewToken();
    /// Seconds on the clock token lifetimes run on: the real one, or the clock file's.
    double Now() const;

    EmulatorOptions _options;
    std::unique_ptr<httplib::Server> _server;
    std::mutex _mutex;  // tokens, random, log
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
    std::map<std::string, double> _tokens;  // token -> expiry, in Now() seconds
    std::map<std::string, int> _flakyServed;  // path -> flaky answers given
    std::string _gzipBomb;                    // made once, on first use
    std::mt19937 _random;
    std::ofstream _log;
};

}  // namespace tools
