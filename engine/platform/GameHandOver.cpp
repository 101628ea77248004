#include "engine/platform/GameHandOver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

void ReapInBackground(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

GameHandOver::GameHandOver(std::string opener, bool headless)
    : _opener(opener.empty() ? DEFAULT_OPENER : std::move(opener)), _headless(headless) {}

bool GameHandOver::Open(const std::string& path) {
    HandOverRecord record{path, _opener, false};
    if (path.empty()) {
        Log::Error("Nothing to hand to the game: the path is empty");
    } else if (_headless) {
        Log::Info("Headless: recorded the hand-over of '{}' without starting '{}'", path, _opener);
    } else {
        record.Launched = Launch(path);
    }
    _records.push_back(std::move(record));
    return _records.back().Launched;
}

bool GameHandOver::Launch(const std::string& path) {
    // A relative path could start with "-" and read as an option: hand over the full path.
    std::string argument = path;
    if (!std::filesystem::path(path).is_absolute()) {
        std::error_code ec;
        auto full = std::filesystem::absolute(path, ec);
        if (!ec) argument = full.string();
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The opener must not read the app's standard input (automation commands arrive there).
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = _opener;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

    if (error != 0) {
        Log::Error("Cannot start '{}' to hand '{}' to the game: {}", _opener, argument, std::strerror(error));
        return false;
    }
    ReapInBackground(pid);
    Log::Info("Handed '{}' to the game with '{}'", argument, _opener);
    return true;
}

}  // namespace engine
