#pragma once
// Hands a file to the game. On the desktop the configured opener program is started
// with the path as its one argument and watched until it exits; headless runs only
// record the hand-over unless an opener was configured for them.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

/// Why a hand-over did not reach the game.
enum class HandOverFailure {
    None,
    NoPath,      // nothing to hand over
    NotStarted,  // the opener program could not be started (missing, not executable)
    ExitStatus,  // the opener exited with a non-zero status or was killed
    NoExit,      // the opener did not exit within the timeout
};

struct [[nodiscard]] HandOverOutcome {
    HandOverFailure Failure = HandOverFailure::None;
    std::string Error;  // empty when the hand-over went well
    bool Ok() const { return Failure == HandOverFailure::None; }
};

struct HandOverRecord {
    std::string Path;
    std::string Opener;
    bool Launched = false;  // the opener was started
    bool Done = false;      // the outcome is known
    bool Ok = false;        // the opener exited with status 0 (or headless, recorded only)
    std::string Error;      // why not, once Done
};

class GameHandOver {
public:
    static constexpr const char* DEFAULT_OPENER = "xdg-open";
    static constexpr double EXIT_TIMEOUT_SECONDS = 10.0;

    /// `launchWhenHeadless`: a headless run starts the opener too (a configured opener).
    explicit GameHandOver(std::string opener = DEFAULT_OPENER, bool headless = false, bool launchWhenHeadless = false,
                          double exitTimeoutSeconds = EXIT_TIMEOUT_SECONDS);

    /// Starts the opener and returns at once. The task completes on the main thread once
    /// the opener has exited, could not be started, or has not exited within the timeout
    /// (it is then left running and reaped in the background). Every call is recorded,
    /// and the record takes the outcome when it arrives. Starting an opener needs the
    /// runtime (its pool waits for the exit).
    [[nodiscard]] Task<HandOverOutcome> Open(const std::string& path);

    const std::vector<HandOverRecord>& Records() const { return *_records; }
    const std::string& Opener() const { return _opener; }
    bool IsHeadless() const { return _headless; }
    void SetHeadless(bool headless) { _headless = headless; }
    bool Launches() const { return !_headless || _launchWhenHeadless; }

private:
    using RecordList = std::vector<HandOverRecord>;
    static void Settle(RecordList& records, size_t index, const HandOverOutcome& outcome);
    static Task<HandOverOutcome> Watch(Task<HandOverOutcome> exit, std::shared_ptr<RecordList> records, size_t index);
    /// The record at `index` takes the outcome, which is the task's at once.
    Task<HandOverOutcome> Settled(size_t index, HandOverOutcome outcome);
    /// The back end's part: hands the file over (the record exists; the path is set).
    Task<HandOverOutcome> Launch(const std::string& path, size_t index);
    /// What the records name as the opener: the program, or the browser's download.
    std::string RecordedOpener() const;

    std::string _opener;
    bool _headless;
    bool _launchWhenHeadless;
    double _exitTimeoutSeconds;
    std::shared_ptr<RecordList> _records = std::make_shared<RecordList>();
};

}  // namespace engine
