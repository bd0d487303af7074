#pragma once
// A persistent event: calls authored in data ("on click, call MyGameManager.Pasue on object X
// with argument 3") plus listeners added at run time. Authored calls are resolved by name when
// invoked, so a binding to a later-loaded object or a renamed method is reported, not fatal.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/data/CallArgument.h"

namespace platform {

class GameObject;

class EventBinding {
public:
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

    // Runtime listeners: not saved, not cloned.
    size_t AddListener(std::function<void()> listener);
    void RemoveListener(size_t id);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Runs the authored calls in order, then the listeners. Problems are logged.
    void Invoke() const;
    void Invoke(const CallArgument& dynamicArgument) const;

private:
    struct Listener {
        size_t id;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
    std::vector<Listener> listeners_;
    size_t nextListenerId_ = 1;
};

}  // namespace platform
