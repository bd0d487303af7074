/*
 * Owns the coroutine frames of started routines and resumes those whose wait is over. Starting a
 * routine takes its frame over and runs it to its first suspension, where the awaitable records
 * the wait in the promise; Run() tests that record on each pass. Stopping only flags an entry.
 * Sweep() destroys flagged frames later, when no pass and no routine is in progress, so a routine
 * can stop itself or its owner without losing the frame it runs in.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/ListenerOwner.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
RoutineWait& WaitOf(Routine::Handle h) {
    return h.promise().wait;
}
}  // namespace

// Finished frames need destroying as well, since a routine suspends at its end rather than freeing
// itself.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_)
        if (entry.handle) entry.handle.destroy();
}

// Ids start at 1 and are not reused, so 0 can mean "none" and a stale handle cannot match a newer
// routine.
RoutineHandle RoutineScheduler::Add(Component* owner, Routine::Handle handle, uint64_t parent) {
    Entry entry;
    entry.id = nextId_++;
    entry.parent = parent;
    entry.handle = handle;
    entry.owner = owner;
    entries_.push_back(entry);
    return RoutineHandle{entry.id};
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const RoutineHandle id = Add(&owner, handle);
    // The new entry is the last one. The routine may finish right here, in which case the returned
    // handle already names a stopped entry.
    Resume(entries_.size() - 1);
    return id;
}

RoutineHandle RoutineScheduler::StartChild(Routine::Handle child) {
    Component* owner = nullptr;
    uint64_t parentId = 0;
    if (!runningStack_.empty()) {
        // Awaiting happens inside the parent's own resume, so the top of the stack is the parent.
        // Its owner is copied out before Add(), which may move the entries.
        parentId = runningStack_.back();
        if (const Entry* parent = Find(parentId)) owner = parent->owner;
    }
    const RoutineHandle id = Add(owner, child, parentId);
    Resume(entries_.size() - 1);
    return id;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

// If A awaits B and B awaits C, stopping A flags all three. Stopping only B flags B and C, and A
// then resumes because its child counts as ended.
void RoutineScheduler::MarkStopped(uint64_t id) {
    for (Entry& entry : entries_) {
        if (entry.id == id && !entry.stopped) {
            entry.stopped = true;
            needsSweep_ = true;
        }
    }
    // A routine's awaited children go with it.
    for (const Entry& entry : entries_)
        if (entry.parent == id && !entry.stopped) MarkStopped(entry.id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle) MarkStopped(handle.id);
}

// Children share their parent's owner, so matching the owner finds them without following parents.
// Outside a pass the frames are destroyed before this returns.
void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner != &owner || entry.stopped) continue;
        entry.stopped = true;
        needsSweep_ = true;
    }
    if (runningStack_.empty()) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && !entry->stopped;
}

size_t RoutineScheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
}

bool RoutineScheduler::IsDue(const Entry& entry, const Clock& clock) const {
    const RoutineWait& wait = WaitOf(entry.handle);
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return clock.time >= wait.until;
        case RoutineWait::Kind::RealTime:
            return clock.realtimeSinceStartup >= wait.until;
        case RoutineWait::Kind::Until:
            return wait.condition && wait.condition();
        // A child is added after its parent and so comes later in the pass; when it ends there,
        // the parent resumes on the next pass.
        case RoutineWait::Kind::Child: {
            const Entry* child = Find(wait.child);
            return !child || child->stopped;
        }
    }
    return true;
}

bool RoutineScheduler::Resume(size_t index) {
    const uint64_t id = entries_[index].id;
    Routine::Handle handle = entries_[index].handle;
    // Cleared before resuming, because the routine records its next wait during the call and
    // clearing afterwards would erase it.
    WaitOf(handle) = RoutineWait{};
    entries_[index].running = true;
    runningStack_.push_back(id);
    {
        const ListenerOwner::Scope scope(entries_[index].owner);
        handle.resume();  // may add entries: do not hold references across this call
    }
    runningStack_.pop_back();
    // The entry is looked up again by id, as the vector may have been reallocated. The frame still
    // exists, since the non-empty stack held Sweep() back.
    for (Entry& entry : entries_) {
        if (entry.id != id) continue;
        entry.running = false;
        if (handle.done()) {
            entry.stopped = true;
            needsSweep_ = true;
        }
        return !entry.stopped;
    }
    return false;
}

void RoutineScheduler::Run(const Clock& clock) {
    // Routines started during this pass first run at their start and wait for the next frame.
    const size_t count = entries_.size();
    // Holds Sweep() back for the whole pass, even while a condition is tested and no routine runs;
    // erasing entries would shift the indices this loop relies on.
    inRun_ = true;
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || entries_[i].running) continue;
        const Component* owner = entries_[i].owner;
        if (owner && owner->destroyRequested()) continue;  // goes with its owner at the frame's end
        if (!IsDue(entries_[i], clock)) continue;
        Resume(i);
    }
    inRun_ = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (!needsSweep_ || inRun_ || !runningStack_.empty()) return;
    needsSweep_ = false;
    std::erase_if(entries_, [](Entry& entry) {
        if (!entry.stopped) return false;
        entry.handle.destroy();
        return true;
    });
}

// Awaitables: each records what its routine waits for.

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Counted from the moment of the await, so lateness adds up: a 0.5 s wait begun at 10.0 is due
    // at 10.5, and if the clock reads 10.6 on resuming, the next one is due at 11.1.
    WaitOf(h) = {RoutineWait::Kind::GameTime, Engine::current().clock().time + seconds};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    WaitOf(h) = {RoutineWait::Kind::RealTime, Engine::current().clock().realtimeSinceStartup + seconds};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    WaitOf(h) = {RoutineWait::Kind::NextFrame};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitOf(h) = {RoutineWait::Kind::Until, 0, condition};
}

bool Routine::await_suspend(Handle parent) {
    RoutineScheduler& scheduler = Engine::current().routines();
    // Release() leaves this Routine empty, so its destructor does not destroy the frame the
    // scheduler now owns.
    const RoutineHandle child = scheduler.StartChild(Release());
    // Returning false lets the parent carry on at once instead of losing a frame.
    if (!scheduler.IsRunning(child)) return false;  // finished without waiting
    WaitOf(parent) = {RoutineWait::Kind::Child, 0, {}, child.id};
    return true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// After this returns the coroutine goes to its final suspension, so Resume() treats it as ended.
// The exception does not reach an awaiting parent, which resumes as usual.
void Routine::promise_type::unhandled_exception() {
    Log::Error("A timed routine threw an exception and was stopped.");
}

}  // namespace platform
