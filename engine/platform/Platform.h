#pragma once
// The desktop back end of the phone's facilities, one per run: the hand-over of files
// to the game, the toast queue and the gallery. The app's bridge and the automation read it.
#include <memory>
#include <string>

#include "engine/platform/Gallery.h"
#include "engine/platform/GameHandOver.h"
#include "engine/platform/Toasts.h"

namespace engine {

class Platform {
public:
    static constexpr const char* OPENER_KEY = "game.opener";

    /// `launchWhenHeadless`: the opener was configured, so a headless run starts it too.
    Platform(std::string opener, bool headless, std::filesystem::path pictures = Gallery::UserPicturesFolder(),
             bool launchWhenHeadless = false, double exitTimeoutSeconds = GameHandOver::EXIT_TIMEOUT_SECONDS)
        : _handOver(std::move(opener), headless, launchWhenHeadless, exitTimeoutSeconds), _gallery(std::move(pictures)) {}

    /// Created on first use from the runtime's configuration ("game.opener") and its
    /// headless flag; a headless run starts the opener only when it is configured.
    /// Without a runtime it is headless with the default opener.
    static Platform& Current();
    /// Replaces the current back end (tests, hosts that know better).
    static Platform& Configure(std::string opener, bool headless,
                               double exitTimeoutSeconds = GameHandOver::EXIT_TIMEOUT_SECONDS);
    /// Drops the current back end; the next Current() makes a new one.
    static void Reset();

    GameHandOver& HandOver() { return _handOver; }
    Toasts& ToastQueue() { return _toasts; }
    Gallery& PhotoGallery() { return _gallery; }
    bool IsHeadless() const { return _handOver.IsHeadless(); }
    void SetHeadless(bool headless) { _handOver.SetHeadless(headless); }

private:
    GameHandOver _handOver;
    Toasts _toasts;
    Gallery _gallery;
};

}  // namespace engine
