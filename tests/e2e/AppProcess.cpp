/*
 * Runs the app as a child process and talks to it over two pipes, one JSON command per line in and
 * one JSON answer per line back. Send waits for its answer, so commands and answers stay in step.
 * Quit asks the app to end, while Wait and the destructor use SIGKILL on one that does not.
 * Whoever reaps the child sets _pid to -1, which turns later Wait and Kill calls into no-ops.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

AppProcess::AppProcess(const std::vector<std::string>& args, const std::string& stderrFile) {
    int in[2], out[2];
    // The copies dup2 makes lose O_CLOEXEC, so the app keeps only its standard streams and not the
    // test's pipe ends.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {std::string(BLOCKSHELF_BIN_DIR) + "/blockshelf", "--headless", "--automation"};
    argv.insert(argv.end(), args.begin(), args.end());
    _pid = fork();
    if (_pid < 0) throw std::runtime_error("fork failed");
    if (_pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    close(in[0]);
    // While this copy stayed open, reading from an app that had died would never report the end of
    // its output.
    close(out[1]);
    _toApp = in[1];
    _fromApp = out[0];
}

AppProcess::~AppProcess() {
    Kill();
    if (_toApp >= 0) close(_toApp);
    if (_fromApp >= 0) close(_fromApp);
}

nlohmann::json AppProcess::Send(const nlohmann::json& command, int timeoutSeconds) {
    std::string line = command.dump() + "\n";
    if (write(_toApp, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the app does not take commands");
    for (;;) {
        // A read can bring part of a line or more than one, so the rest stays in _buffer for the
        // next round or call.
        auto newline = _buffer.find('\n');
        if (newline != std::string::npos) {
            std::string answer = _buffer.substr(0, newline);
            _buffer.erase(0, newline + 1);
            return nlohmann::json::parse(answer);
        }
        pollfd p{_fromApp, POLLIN, 0};
        if (poll(&p, 1, timeoutSeconds * 1000) <= 0) throw std::runtime_error("no answer to " + command.dump());
        char chunk[65536];
        ssize_t n = read(_fromApp, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the app closed its output during " + command.dump());
        _buffer.append(chunk, static_cast<size_t>(n));
    }
}

int AppProcess::Quit() {
    Send({{"cmd", "quit"}});
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int AppProcess::SignalAndWait(int signal, int timeoutSeconds) {
    if (_pid <= 0) return -1;
    kill(_pid, signal);
    return Wait(timeoutSeconds);
}

int AppProcess::Wait(int timeoutSeconds) {
    if (_pid <= 0) return -1;
    // Polls every 10 ms, so 2 seconds make 200 rounds.
    for (int waited = 0; waited < timeoutSeconds * 100; ++waited) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(10000);
    }
    Kill();
    return -1;
}

void AppProcess::Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
}

}  // namespace testing_support
