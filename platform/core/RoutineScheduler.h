#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
struct Clock;

// Runs the timed routines of all components, once a frame.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    // Starts a routine awaited by the one running now, under the same owner.
    RoutineHandle StartChild(Routine::Handle child);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const;

    void Run(const Clock& clock);

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        uint64_t parent = 0;  // the routine awaiting this one, if any
        Component* owner = nullptr;
        bool stopped = false;
        bool running = false;
    };

    RoutineHandle Add(Component* owner, Routine::Handle handle, uint64_t parent = 0);
    void MarkStopped(uint64_t id);
    bool IsDue(const Entry& entry, const Clock& clock) const;
    // Resumes once; returns false when the routine ended.
    bool Resume(size_t index);
    const Entry* Find(uint64_t id) const;
    void Sweep();

    std::vector<Entry> entries_;
    std::vector<uint64_t> runningStack_;
    uint64_t nextId_ = 1;
    bool needsSweep_ = false;
    bool inRun_ = false;
};

}  // namespace platform
