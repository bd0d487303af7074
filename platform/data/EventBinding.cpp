#include "platform/data/EventBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

size_t EventBinding::AddListener(std::function<void()> listener) {
    const size_t id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void EventBinding::RemoveListener(size_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void EventBinding::Invoke() const {
    Invoke(CallArgument{});
}

void EventBinding::Invoke(const CallArgument& dynamicArgument) const {
    // Copies: a call may rebind this very event (a button that clears its own listeners).
    const std::vector<Call> calls = calls_;
    for (const Call& call : calls) {
        GameObject* target = call.target.get();
        const size_t dot = call.method.find('.');
        if (!target || dot == std::string::npos) {
            Log::Warning("Event call '" + call.method + "' has no target object; skipped.");
            continue;
        }
        const std::string type = call.method.substr(0, dot);
        const std::string method = call.method.substr(dot + 1);
        const TypeRegistry::MethodInfo* info = TypeRegistry::FindMethod(type, method);
        Component* component = TypeRegistry::FindComponent(*target, type);
        if (!info || !component) {
            Log::Warning("Event call '" + call.method + "' on " + target->Path() +
                         " cannot be made: " + (!info ? "no such operation" : "no such component") + ".");
            continue;
        }
        const bool useDynamic =
            call.argument.kind == CallArgument::Kind::None && dynamicArgument.kind == info->argument;
        info->call(*component, useDynamic ? dynamicArgument : call.argument);
    }
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) listener.call();
}

}  // namespace platform
