#pragma once
// The app's one way to hand a file to the game and to show a toast. On the phone these
// go to the Java class com.example.open.OpenUrl; here to the engine's platform back end.
#include <string>

namespace app {

class AndroidBridge {
public:
    /// The game's Android package.
    static constexpr const char* DataApp = "com.mojang.minecraftpe";
    static constexpr const char* JAVA_CLASS = "com.example.open.OpenUrl";

    /// The single instance, created on first use (main thread only).
    static AndroidBridge& InsBridge();

    /// Opens the file in the game so that the game imports it; returns at once.
    /// Hands the file to the game; a failure is told, and so is `toldOnSuccess` when given.
    void InstallMode(const std::string& pathToMode, const std::string& toldOnSuccess = {});
    /// A short message over the app; returns at once.
    void ShowToastShort(const std::string& showText);

private:
    AndroidBridge();
};

}  // namespace app
