/*
 * Keeps delayed and repeating calls in one vector and fires the due ones when Run is given the
 * current time. Cancelling only flags an entry; Run erases flagged entries after its loop, so its
 * indices stay valid while a call cancels or adds entries.
 */
#include "platform/core/InvokeQueue.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ListenerOwner.h"

namespace platform {

void InvokeQueue::Add(Component& owner, std::string key, std::function<void()> call, double dueTime,
                      float rate) {
    entries_.push_back(Entry{&owner, std::move(key), std::move(call), dueTime, rate});
}

void InvokeQueue::Cancel(const Component& owner, const std::string& key) {
    for (Entry& entry : entries_)
        if (entry.owner == &owner && entry.key == key) entry.cancelled = true;
}

// Entries hold raw owner pointers that Run dereferences, so this must happen before an owner is
// freed.
void InvokeQueue::CancelAll(const Component& owner) {
    for (Entry& entry : entries_)
        if (entry.owner == &owner) entry.cancelled = true;
}

bool InvokeQueue::IsPending(const Component& owner, const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.owner == &owner && entry.key == key && !entry.cancelled;
    });
}

size_t InvokeQueue::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

void InvokeQueue::Run(double now) {
    // A call that runs the queue again returns here, so the outer loop's entries are not erased
    // under it.
    if (running_) return;
    running_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].dueTime > now) continue;
        if (entries_[i].owner->destroyRequested()) continue;
        // Copy out: the call may add entries and move the vector.
        std::function<void()> call = entries_[i].call;
        // The next due time builds on the old one, not on `now`, so repeats do not drift. Due at
        // 1.0 with rate 0.5 and now 2.2, it fires once and moves to 1.5; later runs catch up, one
        // call each.
        if (entries_[i].rate > 0)
            entries_[i].dueTime += entries_[i].rate;
        else
            entries_[i].cancelled = true;
        const ListenerOwner::Scope scope(entries_[i].owner);
        call();
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
    running_ = false;
}

}  // namespace platform
