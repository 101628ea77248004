#include "web/PageAutomation.h"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/AutomationArgs.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

engine::AutomationDriver* g_driver = nullptr;
engine::HeadlessHost* g_host = nullptr;
engine::Runtime* g_runtime = nullptr;

struct IdleWait {
    Clock::time_point Deadline;
    int64_t Frames = 0;
    int Quiet = 0;
};
IdleWait g_idle;
// Set for a page in its window: commands that run frames or act would race its own frames.
bool g_readOnly = false;

/// The command's name, or "" when it has none the driver could read (it words that error).
std::string CmdOf(const Json& command) {
    if (!command.is_object()) return "";
    auto it = command.find("cmd");
    return it != command.end() && it->is_string() ? it->get<std::string>() : "";
}

bool Reads(const std::string& cmd) {
    static const std::set<std::string> reading{"inspect", "get", "tree", "log", "settings", "installs",
                                               "toasts", "toastshown", "gallery"};
    return reading.contains(cmd);
}

char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

std::string FrameAnswer(bool idle) {
    auto& clock = g_runtime->GetScene().Clock();
    Json answer{{"ok", true}, {"frame", clock.FrameCount()}, {"time", clock.Time()}, {"idle", idle},
                {"frames", g_idle.Frames}};
    return answer.dump();
}

}  // namespace

/// The answer line of `line`, or "" when it is an "idle" that the page runs frame by frame.
extern "C" EMSCRIPTEN_KEEPALIVE char* BlockshelfAutomationLine(const char* line) {
    Json command = Json::parse(line, nullptr, false);
    const std::string cmd = CmdOf(command);
    if (g_readOnly && !cmd.empty() && !Reads(cmd)) {
        Json refused{{"ok", false},
                     {"error", "'" + cmd + "' runs only in a page opened with ?automation=1; "
                               "a page in its window answers the reading commands"}};
        return Copy(refused.dump());
    }
    if (!g_readOnly && cmd == "idle") {
        try {
            const double timeout =
                engine::automation_args::Number(command, "timeout", 0, engine::automation_args::MAX_IDLE_SECONDS, 10.0);
            g_idle = {Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout))};
            return Copy("");
        } catch (const std::exception&) {
            // The driver words the error as on the desktop.
        }
    }
    return Copy(g_driver->HandleLine(line));
}

/// One frame of an "idle": the answer line once quiet or out of time, else "".
extern "C" EMSCRIPTEN_KEEPALIVE char* BlockshelfAutomationIdleStep() {
    engine::MainThreadQueue& queue = g_runtime->Queue();
    const uint64_t ranBefore = queue.RunCount();
    g_host->RunFrame();
    ++g_idle.Frames;
    if (g_runtime->IsIdle() && queue.RunCount() == ranBefore) ++g_idle.Quiet;
    else g_idle.Quiet = 0;
    if (g_idle.Quiet >= engine::HeadlessHost::IDLE_SETTLE_FRAMES) return Copy(FrameAnswer(true));
    if (Clock::now() >= g_idle.Deadline) return Copy(FrameAnswer(false));
    return Copy("");
}

EM_JS(void, InstallPageAutomationJs, (), {
    const call = function(name, arg) {
        const at = arg === undefined ? Module['_' + name]() : Module.ccall(name, 'number', ['string'], [arg]);
        const text = UTF8ToString(at);
        _free(at);
        return text;
    };
    // One command at a time, in order, as on standard input.
    let chain = Promise.resolve();
    window.blockshelfAutomation = function(line) {
        const run = async function() {
            let answer = call('BlockshelfAutomationLine', String(line));
            while (answer === '') {
                await new Promise(function(resolve) { setTimeout(resolve, 0); });
                answer = call('BlockshelfAutomationIdleStep');
            }
            return answer;
        };
        const result = chain.then(run);
        chain = result.catch(function() {});
        return result;
    };
});

namespace web {

void InstallPageAutomation(engine::AutomationDriver& driver, engine::HeadlessHost& host, engine::Runtime& runtime) {
    g_driver = &driver;
    g_host = &host;
    g_runtime = &runtime;
    InstallPageAutomationJs();
}

void InstallPageReadings(engine::AutomationDriver& driver, engine::Runtime& runtime) {
    g_readOnly = true;
    g_driver = &driver;
    g_runtime = &runtime;
    InstallPageAutomationJs();
}

}  // namespace web
