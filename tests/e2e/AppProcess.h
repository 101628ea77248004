#pragma once
// Runs build/bin/blockshelf --headless --automation as a child process and talks to it
// line by line over pipes, as an end-to-end test drives the app.
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

class AppProcess {
public:
    /// Starts the app with these extra arguments; standard error goes to `stderrFile`.
    AppProcess(const std::vector<std::string>& args, const std::string& stderrFile);
    ~AppProcess();  // kills the app if it still runs
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    /// Sends one command and returns its answer (throws when the app does not answer).
    nlohmann::json Send(const nlohmann::json& command, int timeoutSeconds = 60);
    /// Sends quit and waits for the exit code.
    int Quit();
    /// Kills the app at once, as a crash or the system would: no destroy callbacks.
    void Kill();
    /// Sends a signal and waits (at most `timeoutSeconds`) for the app to end; returns
    /// the exit code, or -1 when a signal ended it or it did not end in time.
    int SignalAndWait(int signal, int timeoutSeconds = 60);
    /// Waits (at most `timeoutSeconds`) for the app to end by itself; as SignalAndWait.
    int Wait(int timeoutSeconds = 60);

private:
    pid_t _pid = -1;
    int _toApp = -1, _fromApp = -1;
    std::string _buffer;
};

}  // namespace testing_support
