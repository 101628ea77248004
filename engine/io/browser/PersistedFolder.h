#pragma once
// The data folder of the page, kept in the browser's IndexedDB. The folder lives in
// memory while the app runs; every change under it (a file closed after writing, a
// rename, a removal) schedules a save, and one save runs at a time. A save writes all
// changes since the last in one IndexedDB transaction, so together with the temporary
// file and rename of every replace, the stored folder holds each file whole, old or new.
#include <functional>
#include <string>

namespace engine {

class PersistedFolder {
public:
    /// How long after the last change a save starts, so a burst of writes is one save.
    static constexpr int SAVE_DELAY_MS = 250;

    /// Mounts `path` and loads what the browser kept there; `onReady(error)` runs once the
    /// folder holds it (error empty) or could not be loaded (then it starts empty).
    static void Mount(const std::string& path, std::function<void(const std::string& error)> onReady);
    /// Starts a save now when something changed (the page is being hidden).
    static void SaveNow();

    struct Stats {
        bool Mounted = false;
        bool Ready = false;
        bool Saving = false;
        bool Dirty = false;  // changes not yet saved
        int Saves = 0;       // saves completed
        int Failures = 0;    // saves that failed (retried with the next change)
    };
    static Stats Current();
};

}  // namespace engine
