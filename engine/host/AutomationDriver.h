#pragma once
// Drives the app from outside: one JSON command per input line, exactly one JSON answer
// per line ({"ok":true,...} or {"ok":false,"error":...}). Subsystems add commands,
// inspection probes and members of the "get" answer.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class HeadlessHost;
class Runtime;

class AutomationDriver {
public:
    using Json = nlohmann::json;
    using Command = std::function<Json(const Json& command)>;
    using Probe = std::function<Json()>;
    /// A probe that reads members of the inspect request (a pixel to report, say).
    using RequestProbe = std::function<Json(const Json& request)>;
    using GetExtension = std::function<void(GameObject& object, Json& answer)>;

    AutomationDriver(Runtime& runtime, HeadlessHost& host);

    /// The handler returns the answer's extra members; a throw becomes an error answer.
    void RegisterCommand(const std::string& name, Command handler);
    void RegisterProbe(const std::string& name, Probe probe);
    void RegisterProbe(const std::string& name, RequestProbe probe);
    void RegisterGetExtension(GetExtension extension);

    /// Answers one command line (no trailing newline in the result).
    std::string HandleLine(const std::string& line);
    /// Reads commands until "quit", end of input or a stop signal, then shuts down;
    /// returns the exit code (non-zero when the settings could not be written).
    int Run(std::istream& in, std::ostream& out);
    /// The same from a file descriptor, so a stop signal ends the wait for a line at once.
    int Run(int in, std::ostream& out);
    bool QuitRequested() const { return _quit; }

    /// The object at the command's "path" member; throws when there is none.
    GameObject& Resolve(const Json& command) const;
    Runtime& GetRuntime() { return _runtime; }
    HeadlessHost& Host() { return _host; }

private:
    void RegisterBuiltins();
    void Answer(const std::string& line, std::ostream& out);
    void Finish();
    Json Tree(GameObject& object, int depth) const;

    Runtime& _runtime;
    HeadlessHost& _host;
    std::map<std::string, Command> _commands;
    std::map<std::string, RequestProbe> _probes;
    std::vector<GetExtension> _getExtensions;
    bool _quit = false;
    int _exitCode = 0;
};

}  // namespace engine
