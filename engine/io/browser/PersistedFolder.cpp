/*
 * Mounts IDBFS at a path and writes changes back to IndexedDB after a short delay. The JavaScript
 * side keeps its state on Module, where the save and state functions find it; wrapped FS calls
 * that touch the mount set dirty and start a timer that leads to save. C++ reads that state
 * through Current and learns of the finished load through BlockshelfPersistReady, which passes the
 * result to the handler given to Mount.
 */
#include "engine/io/browser/PersistedFolder.h"

#include <emscripten.h>

#include "engine/core/Log.h"

// The file system's own calls are wrapped so a change under the mount marks it dirty;
// a save is IDBFS's sync, which the page's pagehide also starts.
EM_JS(void, BlockshelfPersistMount, (const char* where, int delayMs), {
    const path = UTF8ToString(where);
    const state = {path : path, mounted : true, ready : false, saving : false, dirty : false, again : false,
                   saves : 0, failures : 0, timer : 0};
    Module.blockshelfPersist = state;
    const under = function(p) { return typeof p === 'string' && (p === path || p.startsWith(path + '/')); };
    const save = function() {
        clearTimeout(state.timer);
        state.timer = 0;
        // Before the first load ends the folder in memory may be incomplete, and syncing it out
        // could remove stored files.
        if (!state.ready || !state.dirty) return;
        if (state.saving) {
            // Syncs must not overlap: a request made during one is remembered and run when it
            // ends.
            state.again = true;
            return;
        }
        state.saving = true;
        // Cleared before the sync starts, so a change made while it runs marks the folder dirty
        // again.
        state.dirty = false;
        FS.syncfs(false, function(err) {
            state.saving = false;
            if (err) {
                state.failures++;
                // No timer is set here: unless a save was asked for meanwhile, the next change or
                // page hide tries again.
                state.dirty = true;
                console.error('Saving the data folder failed: ' + err);
            } else {
                state.saves++;
            }
            if (state.again) {
                state.again = false;
                state.dirty = true;
                save();
            }
        });
    };
    state.save = save;
    const touched = function(p) {
        if (!under(p)) return;
        state.dirty = true;
        // A running timer is not restarted, so steady writing cannot put the save off: with a
        // delay of 250 ms, changes at 0 and 200 ms share the save at 250 ms.
        if (!state.timer) state.timer = setTimeout(save, delayMs);
    };
    const wrap = function(name, pathOf) {
        const original = FS[name];
        FS[name] = function() {
            const result = original.apply(this, arguments);
            touched(pathOf.apply(null, arguments));
            return result;
        };
    };
    wrap('close', function(stream) { return stream && stream.path; });
    wrap('rename', function(from, to) { return under(from) ? from : to; });
    wrap('unlink', function(p) { return p; });
    wrap('rmdir', function(p) { return p; });
    wrap('mkdir', function(p) { return p; });
    wrap('truncate', function(p) { return p; });
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    addEventListener('pagehide', save);
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') save();
    });
    FS.syncfs(true, function(err) {
        state.ready = true;
        state.dirty = false;
        const message = err ? String(err) : '';
        const size = lengthBytesUTF8(message) + 1;
        // Allocated on the C++ heap; BlockshelfPersistReady frees it.
        const at = _malloc(size);
        stringToUTF8(message, at, size);
        _BlockshelfPersistReady(at);
    });
});

EM_JS(void, BlockshelfPersistSave, (), {
    if (Module.blockshelfPersist) Module.blockshelfPersist.save();
});

// Fields are numbered by their position in the array, which must match the calls in Current. The
// "| 0" turns booleans into 0 or 1, and before Mount every field reads 0.
EM_JS(int, BlockshelfPersistState, (int field), {
    const s = Module.blockshelfPersist;
    if (!s) return 0;
    return [ s.mounted, s.ready, s.saving, s.dirty || s.again, s.saves, s.failures ][field] | 0;
});

namespace {
std::function<void(const std::string&)>& ReadyHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void BlockshelfPersistReady(char* error) {
    std::string message = error ? error : "";
    free(error);
    if (!message.empty()) engine::Log::Error("The data folder kept by the browser could not be loaded: {}", message);
    // Moved to a local first, so a handler that calls Mount again does not replace the function it
    // is running in.
    if (auto handler = std::move(ReadyHandler())) handler(message);
}

namespace engine {

void PersistedFolder::Mount(const std::string& path, std::function<void(const std::string& error)> onReady) {
    ReadyHandler() = std::move(onReady);
    BlockshelfPersistMount(path.c_str(), SAVE_DELAY_MS);
}

void PersistedFolder::SaveNow() { BlockshelfPersistSave(); }

PersistedFolder::Stats PersistedFolder::Current() {
    Stats stats;
    stats.Mounted = BlockshelfPersistState(0) != 0;
    stats.Ready = BlockshelfPersistState(1) != 0;
    stats.Saving = BlockshelfPersistState(2) != 0;
    stats.Dirty = BlockshelfPersistState(3) != 0;
    stats.Saves = BlockshelfPersistState(4);
    stats.Failures = BlockshelfPersistState(5);
    return stats;
}

}  // namespace engine
