// The browser's hand-over to the game: the pack file becomes a download, which the
// phone's browser opens with the game. The outcome is known at once: the browser took
// the file, or it could not be read.
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/GameHandOver.h"
#include "engine/platform/browser/BrowserDownload.h"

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
    _records->push_back({path, "download"});
    auto settled = [&](HandOverOutcome outcome) {
        Settle(*_records, index, outcome);
        return Task<HandOverOutcome>::FromResult(std::move(outcome));
    };
    if (path.empty()) return settled({HandOverFailure::NoPath, "the path is empty"});
    if (!Launches()) {
        Log::Info("Headless: recorded the hand-over of '{}' without a download", path);
        return settled({});
    }
    Bytes bytes;
    try {
        bytes = Files::ReadAllBytes(path);
    } catch (const std::exception& e) {
        return settled({HandOverFailure::NotStarted, std::string("the pack could not be read: ") + e.what()});
    }
    BrowserDownload::Offer(std::filesystem::path(path).filename().string(), bytes);
    (*_records)[index].Launched = true;
    return settled({});
}

}  // namespace engine
