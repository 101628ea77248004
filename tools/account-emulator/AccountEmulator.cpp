/*
 * Answers HTTP requests on the local machine from a fixed list of players, whose faults can
 * replace or distort the normal answers. The constructor prepares the pictures and routes, Bind
 * opens the port and sets the base address used in picture links, and Serve must come after it. A
 * client goes from name to id, from id to profile, and from the links in the profile's base64
 * value to the pictures. Handlers run on several threads and read players and pictures without a
 * lock, because these do not change after construction; the log has a mutex.
 */
#include "tools/account-emulator/AccountEmulator.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/encoding/Ascii.h"
#include "engine/encoding/Base64.h"
#include "tools/account-emulator/SampleSkins.h"

namespace tools {

using nlohmann::json;

namespace {

std::string Lower(const std::string& s) { return engine::Ascii::ToLower(s); }

void SetJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void SetError(httplib::Response& res, int status, const std::string& message) {
    SetJson(res, status, {{"error", status == 404 ? "NOT_FOUND" : "ERROR"}, {"errorMessage", message}});
}

}  // namespace

// The parameters are moved from, so the body reads the members instead.
AccountEmulator::AccountEmulator(AccountEmulatorOptions options, std::vector<Player> players)
    : _options(std::move(options)), _players(std::move(players)), _server(std::make_unique<httplib::Server>()) {
    if (!_options.RequestLog.empty()) _log.open(_options.RequestLog, std::ios::app);
    for (const Player& p : _players) {
        if (p.HasSkin) {
            std::vector<uint8_t> png = SampleSkinPng(p.Name, p.SkinWidth, p.SkinHeight);
            // Zero bytes after the end of the PNG make the download larger without changing the
            // image. A negative count adds nothing.
            png.resize(png.size() + static_cast<size_t>(std::max(0, p.Faults.SkinPadBytes)), 0);
            _pictures[p.Id + "-skin"] = std::move(png);
        }
        if (p.HasCape) _pictures[p.Id + "-cape"] = SampleCapePng(p.Name);
    }
    const int threads = _options.Threads > 0 ? _options.Threads : 16;
    // The server takes ownership of the pool returned here. The count is captured by value because
    // the lambda outlives the constructor.
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _server->set_tcp_nodelay(true);
    // Wraps a handler so that the general delay comes first and the log line last, when the status
    // is known. A handler that returns early is still logged.
    auto route = [this](auto handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            if (_options.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_options.DelayMs));
            (this->*handler)(req, res);
            LogRequest(req, res);
        };
    };
    _server->Get(R"(/users/profiles/minecraft/(.*))", route(&AccountEmulator::HandleLookup));
    _server->Get(R"(/user/profiles/([^/]*)/names)", route(&AccountEmulator::HandleHistory));
    _server->Get(R"(/session/minecraft/profile/([^/]*))", route(&AccountEmulator::HandleProfile));
    _server->Get(R"(/textures/([^/]+)\.png)", route(&AccountEmulator::HandlePicture));
    // Routes are tried in the order they were added, so this catch-all must stay last. It does not
    // go through the wrapper and so answers without the general delay.
    _server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        SetError(res, 404, "unknown endpoint");
        LogRequest(req, res);
    });
}

// Defined here because the header just forward-declares httplib::Server, and unique_ptr needs the
// full type to delete it.
AccountEmulator::~AccountEmulator() = default;

// A fixed port gives a yes or no, turned here into the port or -1; port 0 lets the system choose.
// The base address is set only on success.
int AccountEmulator::Bind() {
    const int port = _options.Port > 0 ? (_server->bind_to_port("127.0.0.1", _options.Port) ? _options.Port : -1)
                                       : _server->bind_to_any_port("127.0.0.1");
    if (port > 0) _baseUrl = "http://127.0.0.1:" + std::to_string(port);
    return port;
}

// Blocks until the server stops.
bool AccountEmulator::Serve() { return _server->listen_after_bind(); }

// The first match wins. The pointer leads into _players and stays valid because that vector is not
// changed after construction.
const Player* AccountEmulator::ByName(const std::string& name) const {
    // Names are matched without regard to case, as players type them.
    const std::string wanted = Lower(name);
    for (const Player& p : _players)
        if (Lower(p.Name) == wanted) return &p;
    return nullptr;
}

const Player* AccountEmulator::ById(const std::string& id) const {
    for (const Player& p : _players)
        if (p.Id == id) return &p;
    return nullptr;
}

// Adds to the general delay: 100 ms there and 50 ms here make 150 ms. An unknown player, passed as
// null, adds none.
void AccountEmulator::Delay(const Player* player) const {
    if (player && player->Faults.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(player->Faults.DelayMs));
}

// The player's delay also applies to fault answers. A status of 0 means no fault; LookupEmpty
// gives status 200 with no body.
void AccountEmulator::HandleLookup(const httplib::Request& req, httplib::Response& res) {
    const Player* p = ByName(req.matches[1]);
    Delay(p);
    if (!p) return SetError(res, 404, "Couldn't find any profile with name " + std::string(req.matches[1]));
    if (p->Faults.LookupStatus) return SetError(res, p->Faults.LookupStatus, "lookup fault");
    if (p->Faults.LookupEmpty) {
        res.status = 200;
        return;
    }
    SetJson(res, 200, {{"id", p->Id}, {"name", p->Name}});
}

void AccountEmulator::HandleHistory(const httplib::Request& req, httplib::Response& res) {
    const Player* p = ById(req.matches[1]);
    Delay(p);
    if (!p) return SetError(res, 404, "no such profile");
    if (p->Faults.HistoryStatus) return SetError(res, p->Faults.HistoryStatus, "history fault");
    if (p->Faults.HistoryNotArray) return SetJson(res, 200, {{"name", p->Name}});
    json names = json::array();
    if (p->History.empty()) names.push_back({{"name", p->Name}});
    for (size_t i = 0; i < p->History.size(); ++i) {
        json entry = {{"name", p->History[i]}};
        // The first name has no change time, as it was not changed to. Later ones are a day apart
        // in milliseconds and sent as text: index 2 gives "1400172800000".
        if (i > 0) entry["changedToAt"] = std::to_string(1400000000000ll + static_cast<long long>(i) * 86400000ll);
        names.push_back(entry);
    }
    SetJson(res, 200, names);
}

// BadBase64 wins over TexturesNotJson. A player with neither skin nor cape gets an empty textures
// object, not a missing one.
std::string AccountEmulator::TexturesValue(const Player& p) const {
    if (p.Faults.BadBase64) return "%%% not base64 %%%";
    if (p.Faults.TexturesNotJson) return engine::Base64::Encode(std::string("this is not json"));
    json textures = json::object();
    if (p.HasSkin) textures["SKIN"] = {{"url", _baseUrl + "/textures/" + p.Id + "-skin.png"}};
    // Must follow the line that sets SKIN, which assigns the whole object and would drop the
    // metadata.
    if (p.HasSkin && p.Slim) textures["SKIN"]["metadata"] = {{"model", "slim"}};
    if (p.HasCape) textures["CAPE"] = {{"url", _baseUrl + "/textures/" + p.Id + "-cape.png"}};
    const json decoded = {{"timestamp", 1700000000000ll}, {"profileId", p.Id}, {"profileName", p.Name}, {"textures", textures}};
    return engine::Base64::Encode(decoded.dump());
}

void AccountEmulator::HandleProfile(const httplib::Request& req, httplib::Response& res) {
    const Player* p = ById(req.matches[1]);
    Delay(p);
    if (!p) return SetError(res, 404, "no such profile");
    if (p->Faults.ProfileStatus) return SetError(res, p->Faults.ProfileStatus, "profile fault");
    // Made an array explicitly, so that NoTextures sends [] and not null.
    json properties = json::array();
    if (!p->Faults.NoTextures) properties.push_back({{"name", "textures"}, {"value", TexturesValue(*p)}});
    SetJson(res, 200, {{"id", p->Id}, {"name", p->Name}, {"properties", properties}});
}

void AccountEmulator::HandlePicture(const httplib::Request& req, httplib::Response& res) {
    const std::string key = req.matches[1];
    // Splits at the last dash, so an id may contain dashes itself: "ab-cd-skin" gives "ab-cd" and
    // "skin". Without a dash the player is null and the request ends in a 404 before the suffix is
    // read.
    const auto dash = key.rfind('-');
    const Player* p = dash == std::string::npos ? nullptr : ById(key.substr(0, dash));
    Delay(p);
    const auto found = _pictures.find(key);
    if (!p || found == _pictures.end()) return SetError(res, 404, "no such picture");
    const bool skin = key.substr(dash + 1) == "skin";
    if (const int status = skin ? p->Faults.SkinStatus : p->Faults.CapeStatus) return SetError(res, status, "picture fault");
    res.status = 200;
    res.set_content(std::string(found->second.begin(), found->second.end()), "image/png");
}

void AccountEmulator::LogRequest(const httplib::Request& req, const httplib::Response& res) {
    if (!_log.is_open()) return;
    // Keeps lines from different threads whole; endl flushes, so a reader of the log sees each
    // request at once.
    std::lock_guard lock(_logMutex);
    _log << json{{"method", req.method}, {"target", req.target}, {"status", res.status}}.dump() << std::endl;
}

}  // namespace tools
