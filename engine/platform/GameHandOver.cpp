#include "engine/platform/GameHandOver.h"

#include <filesystem>

#include "engine/async/Background.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenerProcess.h"

namespace engine {

GameHandOver::GameHandOver(std::string opener, bool headless, bool launchWhenHeadless, double exitTimeoutSeconds)
    : _opener(opener.empty() ? DEFAULT_OPENER : std::move(opener)),
      _headless(headless),
      _launchWhenHeadless(launchWhenHeadless),
      _exitTimeoutSeconds(exitTimeoutSeconds > 0 ? exitTimeoutSeconds : EXIT_TIMEOUT_SECONDS) {}

void GameHandOver::Settle(RecordList& records, size_t index, const HandOverOutcome& outcome) {
    if (index >= records.size()) return;
    HandOverRecord& record = records[index];
    record.Done = true;
    record.Ok = outcome.Ok();
    record.Error = outcome.Error;
}

Task<HandOverOutcome> GameHandOver::Watch(Task<HandOverOutcome> exit, std::shared_ptr<RecordList> records, size_t index) {
    HandOverOutcome outcome = co_await exit;
    Settle(*records, index, outcome);
    co_return outcome;
}

Task<HandOverOutcome> GameHandOver::Open(const std::string& path) {
    const size_t index = _records->size();
    HandOverRecord record;
    record.Path = path;
    record.Opener = _opener;
    _records->push_back(std::move(record));
    auto settled = [&](HandOverOutcome outcome) {
        Settle(*_records, index, outcome);
        return Task<HandOverOutcome>::FromResult(std::move(outcome));
    };
    if (path.empty()) return settled({HandOverFailure::NoPath, "the path is empty"});
    if (!Launches()) {
        Log::Info("Headless: recorded the hand-over of '{}' without starting '{}'", path, _opener);
        return settled({});
    }

    // A relative path could start with "-" and read as an option: hand over the full path.
    std::string argument = path;
    if (!std::filesystem::path(path).is_absolute()) {
        std::error_code ec;
        auto full = std::filesystem::absolute(path, ec);
        if (!ec) argument = full.string();
    }
    std::string error;
    const pid_t pid = opener::Start(_opener, argument, error);
    if (pid < 0) return settled({HandOverFailure::NotStarted, error});
    (*_records)[index].Launched = true;
    Log::Info("Handed '{}' to the game with '{}'", argument, _opener);

    Task<HandOverOutcome> exit = RunInBackground(
        [pid, program = _opener, timeout = _exitTimeoutSeconds] { return opener::WaitForExit(pid, program, timeout); });
    return Watch(std::move(exit), _records, index);
}

}  // namespace engine
