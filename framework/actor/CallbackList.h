#pragma once
#include <cstdint>
#include <type_traits>

#include "framework/actor/CallbackStore.h"
#include "framework/actor/Delegate.h"
#include "platform/core/ListenerOwner.h"

namespace Varnholt {

// An ordered multicast list of callbacks. Adding appends (the same callback may be added twice and
// is then called twice); removing takes out the most recent registration of an equal callback, if
// any; calling calls the registrations in order of addition, as they were when the call began: a
// callback that edits the list during a call changes only later calls. An exception thrown by a
// callback ends the call and reaches the caller.
//
// A registration belongs to the object its delegate is bound to or, failing that, to the
// component on whose behalf the code adding it runs (see platform::ListenerOwner); it is dropped
// when that object is destroyed. Remove still takes out a registration before then.
template <class... Args>
class CallbackList {
public:
    using Callback = Delegate<void(Args...)>;
    static_assert(std::is_trivially_copyable_v<Callback> &&
                  std::has_unique_object_representations_v<Callback>);

    CallbackList() : store_(sizeof(Callback)) {}

    void Add(const Callback& callback) {
        store_.Append(&callback, callback.owner() ? callback.owner() : platform::ListenerOwner::Current());
    }
    void Remove(const Callback& callback) { store_.RemoveLast(&callback); }
    void Clear() { store_.Clear(); }
    bool empty() const { return store_.empty(); }
    std::size_t size() const { return store_.size(); }

    void Call(DelegateArg<Args>... args) const {
        if (store_.empty()) return;
        const CallbackStore::Snapshot snapshot(store_);
        for (uint32_t i = 0, count = snapshot.count(); i < count; ++i) {
            const Callback& callback = *static_cast<const Callback*>(snapshot.entry(i));
            if (!callback) continue;  // its owner died during this call
            if (platform::Object* owner = snapshot.owner(i)) {
                const platform::ListenerOwner::Scope scope(owner);
                callback(args...);
            } else {
                callback(args...);
            }
        }
    }

private:
    CallbackStore store_;
};

}  // namespace Varnholt
