#include "app/packs/AndroidBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace app {

AndroidBridge::AndroidBridge() {
    // The phone build binds JAVA_CLASS here and passes it the current activity
    // ("setActivity"); the desktop back end needs no binding.
    engine::Log::Info("Bridge to the game ready ({})", JAVA_CLASS);
}

AndroidBridge& AndroidBridge::InsBridge() {
    static AndroidBridge bridge;
    return bridge;
}

void AndroidBridge::InstallMode(const std::string& pathToMode) {
    engine::Platform::Current().HandOver().Open(pathToMode);
    engine::Log::Info("InstallMode: {} -> {}", pathToMode, DataApp);
}

void AndroidBridge::ShowToastShort(const std::string& showText) {
    engine::Platform::Current().ToastQueue().Show(showText);
}

}  // namespace app
