// A hostile player service that never stops sending: every answer of the skin lookup
// (profile, name history, full profile, picture) is cut off at its cap while it arrives,
// the lookup ends and says so, and the app goes on.
#include "PagesSession.h"

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "engine/encoding/Base64.h"

namespace {

using nlohmann::json;

// Prefix of the search part of the nicknames page; the field and button names are appended.
const std::string SEARCH = "App/Canvas/Panels/NicknamesPanel/Content/Search/";
// The id handed out for a name decides which later step never ends, so each player gets through
// the steps before its own.
const std::string ID_HISTORY = "00000000000000000000000000000001";
const std::string ID_PROFILE = "00000000000000000000000000000002";
const std::string ID_SKIN = "00000000000000000000000000000003";
// Both caps are small against what the service sends. In chunks of 65536 bytes, three make 196608
// and the fourth passes this cap; the picture's cap of 300000 is passed by the fifth.
constexpr uint64_t JSON_CAP = 200000;
constexpr uint64_t IMAGE_CAP = 300000;

/// The player service on loopback; the endless answers count the bytes they got out.
class EndlessService {
public:
    // Registers the routes in the order a lookup uses them, then binds the port and starts the
    // thread. The routes have to be in place before the server begins to answer.
    EndlessService() {
        _server.Get(R"(/users/profiles/minecraft/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            if (name == "EndlessProfile") return Endless(res, "profile");
            // A name other than the ones tested here gets ID_SKIN, whose history and full profile
            // are ordinary, so that lookup goes on to the picture.
            const std::string id = name == "EndlessHistory" ? ID_HISTORY : name == "EndlessFull" ? ID_PROFILE : ID_SKIN;
            res.set_content(json{{"id", id}, {"name", name}}.dump(), "application/json");
        });
        _server.Get(R"(/user/profiles/(\w+)/names)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.matches[1] == ID_HISTORY) return Endless(res, "history");
            res.set_content("[]", "application/json");
        });
        _server.Get(R"(/session/minecraft/profile/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.matches[1] == ID_PROFILE) return Endless(res, "full profile");
            // The skin's address travels as Base64-encoded JSON inside a property and leads back
            // to this service. BaseUrl() is called per request, when the port is already known.
            const json textures = {{"textures", {{"SKIN", {{"url", BaseUrl() + "/skins/endless"}}}}}};
            const json profile = {{"id", req.matches[1]}, {"name", "x"},
                                  {"properties", {{{"name", "textures"}, {"value", engine::Base64::Encode(textures.dump())}}}}};
            res.set_content(profile.dump(), "application/json");
        });
        _server.Get("/skins/endless", [this](const httplib::Request&, httplib::Response& res) { Endless(res, "picture"); });
        // Bound before the thread starts: connections wait in the backlog until it accepts.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~EndlessService() {
        // Must come before the join: the thread stays in listen_after_bind until the server is
        // stopped.
        _server.stop();
        _thread.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Gives 0 for an answer nobody has asked for: the lookup in the map then adds an empty
    // pointer. That insertion is why the method is not const.
    uint64_t Sent(const std::string& what) {
        std::lock_guard<std::mutex> lock(_mutex);
        return _sent[what] ? _sent[what]->load() : 0;
    }

private:
    void Endless(httplib::Response& res, const std::string& what) {
        std::shared_ptr<std::atomic<uint64_t>> sent;
        {
            // Handlers run on the server's threads while the test reads the map, so access to it
            // is locked. A repeated request gets a new counter, and the shared pointer keeps the
            // old one alive for a transfer that still uses it.
            std::lock_guard<std::mutex> lock(_mutex);
            sent = _sent[what] = std::make_shared<std::atomic<uint64_t>>(0);
        }
        // Chunked, so no length is announced and the client cannot refuse the answer up front. The
        // provider never marks the body as done; it ends when a write fails.
        res.set_chunked_content_provider(what == "picture" ? "image/png" : "application/json",
                                         [sent, chunk = std::string(64 * 1024, '[')](size_t, httplib::DataSink& sink) {
                                             // Fails once the client has hung up; returning false
                                             // then ends the transfer. Only chunks that were
                                             // written are counted.
                                             if (!sink.write(chunk.data(), chunk.size())) return false;
                                             *sent += chunk.size();
                                             return true;
                                         });
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::map<std::string, std::shared_ptr<std::atomic<uint64_t>>> _sent;
};

class HostileAnswers : public testing_support::PagesSession {};

TEST_F(HostileAnswers, EveryLookupAnswerIsCutAtItsCapWhileItArrives) {
    // Made before the app starts, because its port goes into the app's config.
    EndlessService service;
    Start({{"lookup", {{"account_api_url", service.BaseUrl()}, {"session_url", service.BaseUrl()}}},
           {"http.max_json_bytes", JSON_CAP},
           {"http.max_image_bytes", IMAGE_CAP}});
    Tap("App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup11");
    Send({{"cmd", "frames"}, {"n", 2}});
    Tap("App/Canvas/Panels/NicknamesPanel/Content/Generator/Controls/BtnSearch");
    Send({{"cmd", "frames"}, {"n", 2}});

    struct Case {
        std::string player, answer;
        uint64_t cap;
    } cases[] = {
        {"EndlessProfile", "profile", JSON_CAP},
        {"EndlessHistory", "history", JSON_CAP},
        {"EndlessFull", "full profile", JSON_CAP},
        {"EndlessSkin", "picture", IMAGE_CAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // The four lookups run one after another in the same app, so each also shows that the one
        // before left the search usable.
        Send({{"cmd", "type"}, {"path", SEARCH + "Controls/Name"}, {"text", c.player}});
        Tap(SEARCH + "Controls/BtnSearch");
        // Without the cap the answer never ends and neither does the lookup.
        EXPECT_EQ(Send({{"cmd", "idle"}, {"timeout", 30}})["idle"], true);
        Send({{"cmd", "frames"}, {"n", 2}});
        const nlohmann::json search = Probe("nicknames")["search"];
        // Idle alone could hide a lookup that was given up but still counted as running.
        EXPECT_EQ(search["lookupsRunning"], 0);
        if (c.answer == "profile") {
            EXPECT_EQ(search["message"], "The player service sent an answer that could not be read. Try again later.")
                << "the profile step that failed is told";
        }
        EXPECT_TRUE(LogHas("The answer is larger than " + std::to_string(c.cap) + " bytes; transfer stopped"));
        // What the server got out before the app hung up: the cap and what the socket
        // buffers took, far from endless.
        EXPECT_GT(service.Sent(c.answer), 0u);
        // 64ull << 20 is 67108864 bytes, or 64 MiB: wide room for socket buffers over a cap of a
        // few hundred thousand bytes.
        EXPECT_LT(service.Sent(c.answer), 64ull << 20);
    }
    EXPECT_EQ(Send({{"cmd", "frames"}, {"n", 2}})["ok"], true) << "the app goes on";
}

}  // namespace
