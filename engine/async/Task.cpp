/*
 * Tracks live task coroutine frames and delivers continuations. Task promises register their frame
 * when constructed and unregister when destroyed, so frames left suspended can be found and
 * destroyed at shutdown. Continuations go through the current runtime's queue, or run at once,
 * inside the caller, when there is no runtime.
 */
#include "engine/async/Task.h"

#include <unordered_set>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Main thread only, like the tasks themselves.
std::unordered_set<void*>& Frames() {
    static std::unordered_set<void*> frames;
    return frames;
}
bool g_destroying = false;

}  // namespace

namespace detail {

void PostContinuation(std::function<void()> fn) {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->Queue().Post(std::move(fn));
    } else {
        fn();
    }
}

void RegisterTaskFrame(std::coroutine_handle<> frame) { Frames().insert(frame.address()); }
void UnregisterTaskFrame(std::coroutine_handle<> frame) {
    if (!g_destroying) Frames().erase(frame.address());
}

void LogUnobservedFault(const std::exception_ptr& error) {
    try {
        // An exception_ptr can't be inspected directly; rethrowing it gives access to the message.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Unobserved task exception: {}", e.what());
    } catch (...) {
        Log::Error("Unobserved task exception of a non-standard type");
    }
}

}  // namespace detail

void DestroySuspendedTasks() {
    auto frames = std::move(Frames());
    Frames().clear();
    // Each destroy below runs a promise destructor that calls UnregisterTaskFrame; the flag makes
    // that call do nothing.
    g_destroying = true;
    for (void* f : frames) std::coroutine_handle<>::from_address(f).destroy();
    g_destroying = false;
}

size_t SuspendedTaskCount() { return Frames().size(); }

}  // namespace engine
