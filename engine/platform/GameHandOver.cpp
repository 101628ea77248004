/*
 * Starts the opener with the file's full path and lets a background wait supply the outcome.
 * Launch sets Launched once the child exists, and Watch settles the same record when the wait
 * ends. A failed start is settled at once, with Launched still false.
 */
#include "engine/platform/GameHandOver.h"

#include <filesystem>

#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenerProcess.h"

namespace engine {

std::string GameHandOver::RecordedOpener() const { return _opener; }

Task<HandOverOutcome> GameHandOver::Launch(const std::string& path, size_t index) {
    // A relative path could start with "-" and read as an option: hand over the full path.
    std::string argument = path;
    if (!std::filesystem::path(path).is_absolute()) {
        std::error_code ec;
        auto full = std::filesystem::absolute(path, ec);
        if (!ec) argument = full.string();
    }
    std::string error;
    const pid_t pid = opener::Start(_opener, argument, error);
    if (pid < 0) return Settled(index, {HandOverFailure::NotStarted, error});
    (*_records)[index].Launched = true;
    Log::Info("Handed '{}' to the game with '{}'", argument, _opener);

    // The lambda copies the program name and timeout instead of using this, and Watch shares the
    // record list, so both outlive a replaced hand-over.
    Task<HandOverOutcome> exit = RunInBackground(
        [pid, program = _opener, timeout = _exitTimeoutSeconds] { return opener::WaitForExit(pid, program, timeout); });
    return Watch(std::move(exit), _records, index);
}

}  // namespace engine
