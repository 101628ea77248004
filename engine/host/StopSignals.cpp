#include "engine/host/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>
#include <cerrno>
#include <exception>
#include <thread>

namespace engine {
namespace {

std::atomic<bool> g_requested{false};
std::atomic<int> g_signal{0};
std::atomic<double> g_grace{StopSignals::DEFAULT_GRACE_SECONDS};
int g_pipe[2] = {-1, -1};
int g_watchPipe[2] = {-1, -1};  // wakes the watchdog, apart from readers of WakeFd()

void OnStopSignal(int sig) {
    const int saved = errno;  // a handler must leave errno as it found it
    g_requested.store(true);
    g_signal.store(sig);
    const char byte = 1;
    for (int fd : {g_pipe[1], g_watchPipe[1]})
        if (fd >= 0) [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
    errno = saved;
}

// Waits for a request, then gives the orderly quit its grace; a process still running
// after it is ended, whatever its main thread is doing.
void Watch() {
    for (;;) {
        pollfd wait{g_watchPipe[0], POLLIN, 0};
        if (::poll(&wait, 1, -1) < 0) continue;  // interrupted
        char buffer[64];
        while (::read(g_watchPipe[0], buffer, sizeof buffer) > 0) {
        }
        const auto graceMs = static_cast<int>(g_grace.load() * 1000);
        ::poll(nullptr, 0, graceMs);
        if (g_requested.load()) _exit(128 + g_signal.load());  // not forgotten meanwhile
    }
}

}  // namespace

void StopSignals::Install() {
    if (g_pipe[0] >= 0) return;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    if (::pipe2(g_watchPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        try {
            std::thread(Watch).detach();
        } catch (const std::exception&) {
            // No threads here: a request then waits for the frame running.
        }
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

void StopSignals::SetGraceSeconds(double seconds) { g_grace.store(seconds); }
double StopSignals::GraceSeconds() { return g_grace.load(); }

bool StopSignals::Requested() { return g_requested.load(); }

int StopSignals::WakeFd() { return g_pipe[0]; }

void StopSignals::Reset() {
    g_requested.store(false);
    g_signal.store(0);
    if (g_pipe[0] >= 0) {
        char buffer[64];
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
    }
}

}  // namespace engine
