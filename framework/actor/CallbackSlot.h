#pragma once
#include <utility>

#include "framework/actor/Delegate.h"
#include "platform/core/ListenerHost.h"
#include "platform/core/ListenerOwner.h"
#include "platform/core/Object.h"

namespace Varnholt {

// A slot for one callback (a tryer, an approver, a filter): setting it replaces what it held.
// Like a listener list, it empties itself when the owner of what it holds is destroyed: the
// object the delegate is bound to, or the component on whose behalf the code setting it ran.
template <class Signature>
class CallbackSlot final : public platform::ListenerHost {
public:
    using Callback = Delegate<Signature>;

    CallbackSlot() = default;
    ~CallbackSlot() { Forget(); }
    CallbackSlot(const CallbackSlot&) = delete;
    CallbackSlot& operator=(const CallbackSlot&) = delete;

    void Set(const Callback& callback) {
        Forget();
        callback_ = callback;
        owner_ = callback ? (callback.owner() ? callback.owner() : platform::ListenerOwner::Current()) : nullptr;
        if (owner_) owner_->AddListenerHost(*this);
    }
    explicit operator bool() const { return static_cast<bool>(callback_); }

    // Calls what the slot holds (it must hold something) on behalf of its owner. A copy is
    // called, so that a callback replacing the slot while it runs does not pull it from under itself.
    template <class... A>
    auto Call(A&&... args) const {
        const Callback callback = callback_;
        const platform::ListenerOwner::Scope scope(owner_ ? owner_ : platform::ListenerOwner::Current());
        return callback(std::forward<A>(args)...);
    }

    void DropOwner(const platform::Object& owner) override {
        if (&owner != owner_) return;
        callback_ = {};
        owner_ = nullptr;
    }

private:
    void Forget() {
        if (owner_) owner_->RemoveListenerHost(*this);
        owner_ = nullptr;
    }

    Callback callback_;
    platform::Object* owner_ = nullptr;
};

}  // namespace Varnholt
