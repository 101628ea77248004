#pragma once
// Lets the app ask the user before a quit the user asked for (the window's close button,
// a quit from the desktop) goes ahead. The app sets a guard; the host asks it and either
// quits at once or keeps running until the app confirms. Stop signals and the automation
// "quit" never ask: they come from outside and must end the run.
#include <functional>

namespace engine {

class QuitGuard {
public:
    /// True: quit now. False: the app asks the user and calls Confirm() if the quit is to go on.
    using Guard = std::function<bool()>;

    /// Replaces the guard (empty: every quit goes ahead) and forgets an earlier confirmation.
    static void Set(Guard guard);
    /// A user asked to quit: whether the host may quit now.
    static bool Ask();
    /// The app lets a quit that it held back go ahead.
    static void Confirm();
    /// Whether the app confirmed a held-back quit; the host then quits.
    static bool Confirmed();
};

}  // namespace engine
