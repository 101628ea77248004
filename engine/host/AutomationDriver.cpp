/*
 * Drives the app from JSON commands, one per line, and writes one JSON line back for each. Both
 * Run loops pass lines to Answer, which has HandleLine look up the handler by its "cmd" name and
 * turn exceptions into error answers. Handlers act on the runtime and host given to the
 * constructor. _quit ends the loops and marks that Finish has been called, so that shutdown runs
 * once and sets the exit code.
 */
#include "engine/host/AutomationDriver.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/AutomationArgs.h"
#include "engine/host/ObjectPath.h"
#include "engine/host/QuitGuard.h"
#include "engine/host/StopSignals.h"
#include "engine/io/ParseJson.h"

namespace engine {

using Json = nlohmann::json;

AutomationDriver::AutomationDriver(Runtime& runtime, HeadlessHost& host) : _runtime(runtime), _host(host) {
    RegisterBuiltins();
}

// Registering a name again replaces the earlier handler, built-in ones included.
void AutomationDriver::RegisterCommand(const std::string& name, Command handler) { _commands[name] = std::move(handler); }
// Wrapped to ignore the request, so _probes can hold both kinds of probe under one signature.
void AutomationDriver::RegisterProbe(const std::string& name, Probe probe) {
    _probes[name] = [probe = std::move(probe)](const Json&) { return probe(); };
}

void AutomationDriver::RegisterProbe(const std::string& name, RequestProbe probe) { _probes[name] = std::move(probe); }
void AutomationDriver::RegisterGetExtension(GetExtension extension) { _getExtensions.push_back(std::move(extension)); }

GameObject& AutomationDriver::Resolve(const Json& command) const {
    // A missing path becomes an empty string, while one that is not a string makes value() throw,
    // which ends as an error answer.
    std::string path = command.value("path", std::string());
    GameObject* object = ObjectPath::Find(_runtime.GetScene().Root(), path);
    if (!object) throw std::runtime_error("no object at path '" + path + "'");
    return *object;
}

// depth counts down per level and 0 stops. Depth 1 lists the children, each with only its
// childCount; a negative depth never reaches 0, so the whole subtree is written.
Json AutomationDriver::Tree(GameObject& object, int depth) const {
    Json node = {{"name", object.Name()}, {"activeSelf", object.ActiveSelf()}, {"activeInHierarchy", object.ActiveInHierarchy()}};
    Json components = Json::array();
    for (auto& c : object.Components())
        if (c->IsAlive()) components.push_back(c->TypeName());
    node["components"] = components;
    if (depth != 0) {
        Json children = Json::array();
        for (auto& child : object.Children())
            if (child->IsAlive()) children.push_back(Tree(*child, depth - 1));
        node["children"] = children;
    } else {
        node["childCount"] = object.ChildCount();
    }
    return node;
}

void AutomationDriver::RegisterBuiltins() {
    // Reads the clock when called, so handlers call it after running frames. They capture it by
    // copy because this local is gone once registration returns.
    auto frameState = [this] {
        auto& clock = _runtime.GetScene().Clock();
        return Json{{"frame", clock.FrameCount()}, {"time", clock.Time()}};
    };
    RegisterCommand("frames", [this, frameState](const Json& c) {
        _host.RunFrames(automation_args::Integer(c, "n", 0, automation_args::MAX_FRAMES));
        return frameState();
    });
    RegisterCommand("wait", [this, frameState](const Json& c) {
        // The upper bound is the time MAX_FRAMES frames take, so "wait" has the same limit as
        // "frames".
        const double s = automation_args::Number(
            c, "seconds", 0, static_cast<double>(automation_args::MAX_FRAMES) * HeadlessHost::FRAME_SECONDS);
        Json answer = frameState();
        answer["frames"] = _host.RunSeconds(s);
        // Overwrites the frame and time taken before the run with those after it.
        answer.update(frameState());
        return answer;
    });
    RegisterCommand("idle", [this, frameState](const Json& c) {
        int64_t frames = 0;
        // Running into the timeout, 10 seconds by default, is a normal answer with idle false, not
        // an error.
        bool idle = _host.RunUntilIdle(automation_args::Number(c, "timeout", 0, automation_args::MAX_IDLE_SECONDS, 10.0), &frames);
        Json answer = frameState();
        answer["idle"] = idle;
        answer["frames"] = frames;
        return answer;
    });
    RegisterCommand("tree", [this](const Json& c) {
        return Json{{"tree", Tree(Resolve(c), static_cast<int>(automation_args::Integer(c, "depth", -1, 1000, -1)))}};
    });
    RegisterCommand("get", [this](const Json& c) {
        GameObject& o = Resolve(c);
        Json answer = Tree(o, 0);
        answer.erase("childCount");
        answer["childCount"] = o.ChildCount();
        answer["path"] = ObjectPath::Of(o);
        // Extensions run in the order they were registered, after the built-in members are filled
        // in.
        for (auto& extend : _getExtensions) extend(o, answer);
        return answer;
    });
    RegisterCommand("focus", [this](const Json& c) {
        _runtime.GetScene().SendFocus(c.at("on").get<bool>());
        return Json::object();
    });
    RegisterCommand("settings", [this](const Json& c) {
        const std::string key = c.at("key").get<std::string>();
        const auto& all = _runtime.Settings().All();
        auto it = all.find(key);
        // An unknown key is answered with null instead of an error.
        Json value = nullptr;
        if (it != all.end()) std::visit([&](auto& v) { value = v; }, it->second);
        return Json{{"value", value}};
    });
    RegisterCommand("log", [](const Json& c) {
        Json lines = Json::array();
        // The lower bound of 0 keeps the cast to unsigned from turning a negative number into a
        // huge index.
        for (auto& line : Log::Since(static_cast<uint64_t>(automation_args::Integer(c, "since", 0, INT64_MAX, 0))))
            lines.push_back({{"index", line.Index}, {"level", Log::LevelName(line.Level)}, {"text", line.Text}});
        return Json{{"lines", lines}, {"next", Log::NextIndex()}};
    });
    RegisterCommand("inspect", [this](const Json& c) {
        const std::string name = c.at("probe").get<std::string>();
        auto it = _probes.find(name);
        if (it == _probes.end()) throw std::runtime_error("unknown probe '" + name + "'");
        // The probe gets the whole command, so it can read members of its own from it.
        return it->second(c);
    });
    // The window's close button as a user presses it: the app may ask first.
    RegisterCommand("close", [this](const Json&) {
        // A refusal leaves the driver running; Answer checks after each command whether the
        // held-back close has been confirmed since.
        if (!QuitGuard::Ask()) return Json{{"closing", false}};
        _quit = true;
        Finish();
        return Json{{"closing", true}};
    });
    // Does not consult QuitGuard, unlike "close". A failed save is thrown only after _quit is set
    // and shutdown is done, so the client gets the error and the loop still ends.
    RegisterCommand("quit", [this](const Json&) {
        _quit = true;
        Finish();
        if (_exitCode != 0) throw std::runtime_error("the settings could not be saved: " + _runtime.FinalSaveError());
        return Json::object();
    });
}

std::string AutomationDriver::HandleLine(const std::string& line) {
    Json answer;
    try {
        Json command = engine::ParseJson<Json>(line);
        if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
            throw std::runtime_error("a command is a JSON object with a \"cmd\" string");
        const std::string name = command["cmd"].get<std::string>();
        auto it = _commands.find(name);
        if (it == _commands.end()) throw std::runtime_error("unknown command '" + name + "'");
        Json extra = it->second(command);
        answer = {{"ok", true}};
        // Merged over the ok member, so a handler that returns its own "ok" decides it. Results
        // that are not objects add nothing.
        if (extra.is_object()) answer.update(extra);
    } catch (const Json::parse_error& e) {
        // Has to come before the std::exception handler, which would catch parse errors too.
        answer = {{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}};
    } catch (const std::exception& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    // Compact output keeps the answer on one line. Invalid UTF-8, for example in an object name or
    // log text, is replaced, because dump would otherwise throw here, outside the try block.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The exit code is 0 when the final save reports no error, else 1.
void AutomationDriver::Finish() {
    _runtime.Shutdown();
    _exitCode = _runtime.FinalSaveError().empty() ? 0 : 1;
}

void AutomationDriver::Answer(const std::string& line, std::ostream& out) {
    // Blank lines get no answer, so a client must not wait for one.
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    out << HandleLine(line) << '\n';
    // A client may wait for this answer before sending its next command, so it cannot stay in the
    // stream's buffer.
    out.flush();
    // A close the app held back until the user answered goes ahead now.
    if (!_quit && QuitGuard::Confirmed()) {
        _quit = true;
        Finish();
    }
}

int AutomationDriver::Run(std::istream& in, std::ostream& out) {
    // _quit is tested before getline, so no further line is waited for after a quit.
    std::string line;
    while (!_quit && !StopSignals::Requested() && std::getline(in, line)) Answer(line, out);
    if (!_quit) Finish();  // end of input or a stop signal quits as "quit" does
    return _exitCode;
}

// Polls the input together with the stop signal's descriptor, so a signal can end the wait while
// no command is coming in.
int AutomationDriver::Run(int in, std::ostream& out) {
    std::string buffer;
    bool open = true;
    while (!_quit && open && !StopSignals::Requested()) {
        // One read can bring several commands, and poll does not report bytes already taken into
        // the buffer, so complete lines are answered before waiting again. A partial line stays
        // for the next read.
        for (size_t newline; !_quit && (newline = buffer.find('\n')) != std::string::npos;) {
            Answer(buffer.substr(0, newline), out);
            buffer.erase(0, newline + 1);
        }
        if (_quit || StopSignals::Requested()) break;
        pollfd fds[2] = {{in, POLLIN, 0}, {StopSignals::WakeFd(), POLLIN, 0}};
        // A negative wake descriptor is left out by passing a count of 1. The timeout of -1 waits
        // without limit.
        int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            // An interrupted wait goes back to the loop condition, which checks for a stop
            // request.
            if (errno == EINTR) continue;
            break;
        }
        // Only the wake descriptor fired, so reading here could block; the loop condition decides
        // whether to stop.
        if (fds[0].revents == 0) continue;
        char chunk[65536];
        ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of input and a negative value a read error; both end the loop.
        if (n <= 0) {
            open = false;
            if (!buffer.empty()) Answer(buffer, out);  // a last line without its newline
        } else {
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    if (!_quit) Finish();
    return _exitCode;
}

}  // namespace engine
