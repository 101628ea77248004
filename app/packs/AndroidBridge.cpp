#include "app/packs/AndroidBridge.h"

#include "app/packs/HandOverCheck.h"
#include "app/packs/HandOverToasts.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace app {
namespace {

/// Waits for the opener's outcome; a failure is told to the user, not only logged.
engine::Task<> TellOutcome(engine::Task<engine::HandOverOutcome> handOver, std::string path, std::string toldOnSuccess) {
    const engine::HandOverOutcome outcome = co_await handOver;
    if (outcome.Ok()) {
        if (!toldOnSuccess.empty()) AndroidBridge::InsBridge().ShowToastShort(toldOnSuccess);
        co_return;
    }
    if (outcome.Failure == engine::HandOverFailure::NoExit) {
        // Openers without a desktop session run the handler in the foreground and wait for
        // it: still running means the game has the file, not that it failed.
        engine::Log::Info("The opener is still running with '{}': the program it started has it", path);
        if (!toldOnSuccess.empty()) AndroidBridge::InsBridge().ShowToastShort(toldOnSuccess);
        co_return;
    }
    engine::Log::Error("The game did not get '{}': {}", path, outcome.Error);
    AndroidBridge::InsBridge().ShowToastShort(HandOverToasts::For(outcome.Failure));
}

}  // namespace

AndroidBridge::AndroidBridge() {
    // The phone build binds JAVA_CLASS here and passes it the current activity
    // ("setActivity"); the desktop back end needs no binding.
    engine::Log::Info("Bridge to the game ready ({})", JAVA_CLASS);
}

AndroidBridge& AndroidBridge::InsBridge() {
    static AndroidBridge bridge;
    return bridge;
}

void AndroidBridge::InstallMode(const std::string& pathToMode, const std::string& toldOnSuccess) {
    // What the game cannot import never leaves: the user learns it here, not from the game.
    if (const std::string problem = pathToMode.empty() ? std::string() : HandOverCheck::ArchiveProblem(pathToMode);
        !problem.empty()) {
        engine::Log::Error("Not handed to the game: {}", problem);
        ShowToastShort(HandOverToasts::DAMAGED);
        return;
    }
    engine::Task<engine::HandOverOutcome> handOver = engine::Platform::Current().HandOver().Open(pathToMode);
    engine::Log::Info("InstallMode: {} -> {}", pathToMode, DataApp);
    TellOutcome(std::move(handOver), pathToMode, toldOnSuccess).Observe();
}

void AndroidBridge::ShowToastShort(const std::string& showText) {
    engine::Platform::Current().ToastQueue().Show(showText);
}

}  // namespace app
