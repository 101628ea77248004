#pragma once
// What the user reads when a file did not reach the game, and what to do about it.
#include "engine/platform/GameHandOver.h"

namespace app {

struct HandOverToasts {
    static constexpr const char* NO_OPENER =
        "Could not open the game: no program to open files is installed. Install xdg-utils, then press Install again.";
    static constexpr const char* REFUSED =
        "The game did not take the file. Check that the game is installed, then press Install again.";
    static constexpr const char* DAMAGED =
        "This file is damaged and was not installed. Download it again, then press Install.";
    static constexpr const char* NOTHING =
        "There was nothing to install. Download the item again, then press Install.";

    /// The toast for a failed hand-over; an opener still running (NoExit) is no failure
    /// and is never told.
    static const char* For(engine::HandOverFailure failure);
};

}  // namespace app
