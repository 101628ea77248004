/*
 * Runs the opener as a child process and turns its end into a HandOverOutcome. Start spawns it
 * with a prepared environment; WaitForExit then blocks its calling thread on the returned id, so
 * it belongs off the main thread. The child stays unreaped until one of the waits collects it,
 * which keeps its id valid in between.
 */
#include "engine/platform/OpenerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine::opener {
namespace {

// An exited child stays a zombie until someone waits for it. This detached thread does that
// however long the opener keeps running, so no caller is held up.
void ReapInBackground(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

/// The child's status once it has exited within the deadline.
bool WaitWithDeadline(pid_t pid, double timeoutSeconds, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
#ifdef SYS_pidfd_open
    // A pidfd turns readable when the child exits, so the wait needs no polling loop.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        bool exited = false;
        for (;;) {
            // The time left is worked out anew each round, so a signal that interrupts poll does
            // not restart the timeout: interrupted 3 s into 10, the next poll gets about 7000 ms.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (ready < 0 && errno == EINTR) continue;
            exited = ready > 0;
            break;
        }
        ::close(fd);
        // The child has not been reaped here, so its id still refers to it when ReapInBackground
        // takes over.
        if (!exited) return false;
        // poll only tells that the child has exited; waitpid fetches the status and removes the
        // zombie.
        while (::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return false;
        return true;
    }
#endif
    // Kernels without pidfds: look every 20 ms.
    for (;;) {
        // With WNOHANG a child that still runs gives 0, which falls through to the deadline check.
        // Asking before that check means even a zero timeout looks once.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

pid_t Start(const std::string& program, const std::string& argument, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The opener must not read the app's standard input (automation commands arrive there).
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes everything from descriptor 3 up in the child, so an opener that keeps running does
    // not hold the app's files or sockets open.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    sigset_t none;
    sigemptyset(&none);
    // A blocked signal mask and ignored signals survive exec. The empty mask and the default
    // SIGPIPE keep the app's own signal setup from leaking into the opener.
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv takes non-const pointers, hence the local copies.
    std::string name = program, arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself, so strerror gets that value and not errno.
    if (failed != 0) {
        error = "cannot start '" + program + "': " + std::strerror(failed);
        return -1;
    }
    return pid;
}

HandOverOutcome WaitForExit(pid_t pid, const std::string& program, double timeoutSeconds) {
    int status = 0;
    if (!WaitWithDeadline(pid, timeoutSeconds, status)) {
        ReapInBackground(pid);
        // Rounded up so a short timeout never reads as 0 s: 0.5 is reported as 1 s.
        return {HandOverFailure::NoExit, "'" + program + "' did not finish within " +
                                             std::to_string(static_cast<int>(std::ceil(timeoutSeconds))) + " s"};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status))
        return {HandOverFailure::ExitStatus, "'" + program + "' exited with status " + std::to_string(WEXITSTATUS(status))};
    if (WIFSIGNALED(status))
        return {HandOverFailure::ExitStatus, "'" + program + "' was ended by signal " + std::to_string(WTERMSIG(status))};
    return {HandOverFailure::ExitStatus, "'" + program + "' ended abnormally"};
}

}  // namespace engine::opener
