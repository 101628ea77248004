// What the desktop's and the browser's hand-overs do alike: every hand-over is recorded,
// an empty path fails and a run that only records succeeds before the back end is asked,
// and each record takes its outcome when it arrives.
#include "engine/core/Log.h"
#include "engine/platform/GameHandOver.h"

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

Task<HandOverOutcome> GameHandOver::Settled(size_t index, HandOverOutcome outcome) {
    Settle(*_records, index, outcome);
    return Task<HandOverOutcome>::FromResult(std::move(outcome));
}

Task<HandOverOutcome> GameHandOver::Open(const std::string& path) {
    const size_t index = _records->size();
    HandOverRecord record;
    record.Path = path;
    record.Opener = RecordedOpener();
    _records->push_back(std::move(record));
    if (path.empty()) return Settled(index, {HandOverFailure::NoPath, "the path is empty"});
    if (!Launches()) {
        Log::Info("Headless: recorded the hand-over of '{}' without starting '{}'", path, RecordedOpener());
        return Settled(index, {});
    }
    return Launch(path, index);
}

}  // namespace engine
