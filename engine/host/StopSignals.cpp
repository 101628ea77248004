#include "engine/host/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>
#include <cerrno>

namespace engine {
namespace {

std::atomic<bool> g_requested{false};
int g_pipe[2] = {-1, -1};

void OnStopSignal(int) {
    const int saved = errno;  // a handler must leave errno as it found it
    g_requested.store(true);
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

void StopSignals::Install() {
    if (g_pipe[0] >= 0) return;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

bool StopSignals::Requested() { return g_requested.load(); }

int StopSignals::WakeFd() { return g_pipe[0]; }

void StopSignals::Reset() {
    g_requested.store(false);
    if (g_pipe[0] >= 0) {
        char buffer[64];
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
    }
}

}  // namespace engine
