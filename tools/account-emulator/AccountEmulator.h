#pragma once
// AccountEmulator: the publisher's profile lookup, name history and full profile endpoints
// on 127.0.0.1, with the skin and cape pictures served by itself and per-player faults.
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/account-emulator/Players.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tools {

struct AccountEmulatorOptions {
    int Port = 0;  // 0: any free port
    int Threads = 16;
    int DelayMs = 0;         // before every answer
    std::string RequestLog;  // JSON lines {"method", "target", "status"}; empty: none
};

class AccountEmulator {
public:
    AccountEmulator(AccountEmulatorOptions options, std::vector<Player> players);
    ~AccountEmulator();

    /// Binds 127.0.0.1; returns the port, or -1. Picture addresses use this port.
    int Bind();
    bool Serve();

private:
    const Player* ByName(const std::string& name) const;
    const Player* ById(const std::string& id) const;
    void Delay(const Player* player) const;
    void HandleLookup(const httplib::Request& req, httplib::Response& res);
    void HandleHistory(const httplib::Request& req, httplib::Response& res);
    void HandleProfile(const httplib::Request& req, httplib::Response& res);
    void HandlePicture(const httplib::Request& req, httplib::Response& res);
    std::string TexturesValue(const Player& player) const;
    void LogRequest(const httplib::Request& req, const httplib::Response& res);

    AccountEmulatorOptions _options;
    std::vector<Player> _players;
    std::map<std::string, std::vector<uint8_t>> _pictures;  // "<id>-skin" / "<id>-cape" -> PNG
    std::string _baseUrl;
    std::unique_ptr<httplib::Server> _server;
    std::mutex _logMutex;
    std::ofstream _log;
};

}  // namespace tools
