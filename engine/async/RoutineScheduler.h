#pragma once
// Keeps the routines of one scene and resumes those whose wait is over (phase 7).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Routine.h"

namespace engine {

class Component;
class FrameClock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : _clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the body up to its first wait. The routine is owned by `owner`.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component& owner);
    void StopAll();

    /// Resumes every routine whose wait is over; routines started meanwhile wait their turn.
    void ResumeReady();

    size_t Count() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Entry {
        uint64_t Id;
        Routine::Handle Frame;
        const Component* Owner;
        std::shared_ptr<struct LifeToken> OwnerLife;
        bool Stopped = false;
        bool Running = false;
    };

    bool Step(Entry& entry);  // resumes once; true when the entry is finished
    void Release(Entry& entry);
    void Compact();

    const FrameClock& _clock;
    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    int _resumeDepth = 0;
};

}  // namespace engine
