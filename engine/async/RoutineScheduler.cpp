/*
 * Drives routines: Start runs one to its first wait, and ResumeReady continues those whose wait is
 * over. Removal has two stages: Release marks an entry stopped and destroys its coroutine frame
 * unless that frame is executing, and Compact erases such entries once no resume is in progress.
 * _resumeDepth counts nested resumes, since a routine's body may itself start or stop routines.
 */
#include "engine/async/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) Release(*e);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // IsAlive comes first because Owner() throws for a destroyed component. On refusal the routine
    // parameter still owns its frame and frees it, with the body never run.
    if (!owner.IsAlive() || !owner.Owner().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive", owner.IsAlive() ? owner.Owner().Name() : std::string("(destroyed)"));
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->Id = ++_nextId;
    entry->Frame = routine.Release();
    entry->Owner = &owner;
    entry->OwnerLife = owner.Life();
    if (!entry->Frame) return {};
    // Entries are heap-allocated, so this reference stays valid when a nested Start grows the
    // vector.
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    RoutineHandle handle(e.Id);
    // A depth above zero keeps a Stop made by the body from erasing the entry that is running.
    ++_resumeDepth;
    bool finished = Step(e);
    --_resumeDepth;
    if (finished) Release(e);
    if (_resumeDepth == 0) Compact();
    return handle;
}

bool RoutineScheduler::Step(Entry& e) {
    e.Running = true;
    e.Frame.resume();
    e.Running = false;
    auto& promise = e.Frame.promise();
    if (promise.Error) {
        try {
            std::rethrow_exception(promise.Error);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a routine: {}", ex.what());
        } catch (...) {
            Log::Error("Exception of a non-standard type in a routine");
        }
        return true;
    }
    // Stopped covers a routine stopped during its own resume: Release had to leave the frame alone
    // then, so the caller must release it again.
    return promise.Done || e.Stopped;
}

void RoutineScheduler::Release(Entry& e) {
    e.Stopped = true;
    // Destroying a coroutine that isn't suspended is undefined behaviour, so a running one is only
    // marked.
    if (e.Frame && !e.Running) {
        e.Frame.destroy();
        e.Frame = nullptr;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : _entries)
        if (e->Id == handle.Id()) Release(*e);
    // During a resume, ResumeReady may still be indexing _entries, so erasing is left to the
    // outermost call.
    if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    for (auto& e : _entries)
        if (e->Owner == &owner) Release(*e);
    if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : _entries) Release(*e);
    if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::ResumeReady() {
    const double now = _clock.Time();
    const int64_t frame = _clock.FrameCount();
    ++_resumeDepth;
    // Index loop: routines started during this pass are appended and skipped.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = _entries[i].get();
        if (e->Stopped || !e->Frame) continue;
        // The shared token can be read even after the component is freed, when the raw Owner
        // pointer could not be followed.
        if (!e->OwnerLife->Alive) {
            Release(*e);
            continue;
        }
        bool ready = false;
        try {
            ready = e->Frame.promise().Ready(now, frame);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a routine's wait condition: {}", ex.what());
            Release(*e);
            continue;
        }
        if (!ready) continue;
        if (Step(*e)) Release(*e);
    }
    --_resumeDepth;
    if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    for (auto& e : _entries)
        if (e->Stopped && e->Frame && !e->Running) Release(*e);
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->Stopped && !e->Frame; });
}

size_t RoutineScheduler::Count() const {
    // Stopped entries may linger until Compact, so they are left out of the count.
    return std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->Stopped; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e->Id == handle.Id() && !e->Stopped; });
}

}  // namespace engine
