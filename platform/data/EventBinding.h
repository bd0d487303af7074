#pragma once
// A persistent event: calls authored in data ("on click, call MyGameManager.Pasue on object X
// with argument 3") plus listeners added at run time. Authored calls are resolved by name when
// invoked, so a binding to a later-loaded object or a renamed method is reported, not fatal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ListenerHost.h"
#include "platform/core/ListenerOwner.h"
#include "platform/core/Object.h"
#include "platform/data/CallArgument.h"

namespace platform {

class GameObject;

class EventBinding final : public ListenerHost {
public:
    EventBinding() = default;
    ~EventBinding();
    // A copy has the authored calls only: run-time listeners belong to the one they were added to.
    EventBinding(const EventBinding& other) : calls_(other.calls_) {}
    EventBinding& operator=(const EventBinding& other);
    // A move takes the listeners along (a list of records growing, say).
    EventBinding(EventBinding&& other) noexcept;

    struct Call {
        Ref<GameObject> target;
        std::string method;  // "Component.Method"
        CallArgument argument;
        // When the argument is Kind::None and the event passes a value, the value is used
        // (a slider's value, for instance); otherwise the constant is.
    };

    std::vector<Call>& calls() { return calls_; }
    const std::vector<Call>& calls() const { return calls_; }
    void AddCall(Call call) { calls_.push_back(std::move(call)); }

    // Runtime listeners: not saved, not cloned. A listener belongs to `owner`, by default the
    // component on whose behalf the code adding it runs (see ListenerOwner), and goes when that
    // object is destroyed.
    size_t AddListener(std::function<void()> listener, Object* owner = ListenerOwner::Current());
    void RemoveListener(size_t id);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    void DropOwner(const Object& owner) override;

    // Runs the authored calls in order, then the listeners. Problems are logged.
    void Invoke() const;
    void Invoke(const CallArgument& dynamicArgument) const;

private:
    struct Listener {
        size_t id;
        std::function<void()> call;
        Object* owner;
        std::shared_ptr<ObjectLife> ownerLife;  // so a call under way skips an owner that died
    };
    std::vector<Call> calls_;
    std::vector<Listener> listeners_;
    size_t nextListenerId_ = 1;
};

}  // namespace platform
