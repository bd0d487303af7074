/*
 * Runs authored calls, looked up by their "Component.Method" name, and then run-time listeners
 * held as functions. An owned listener is recorded on both sides, here in listeners_ and with its
 * owner through AddListenerHost, so adding, removing and moving must keep the two in step. Invoke
 * works on copies of both lists, which lets a call or a listener change the binding while it runs.
 */
#include "platform/data/EventBinding.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

EventBinding::~EventBinding() {
    RemoveAllListeners();
}

// Listeners already on this binding stay, and those of `other` are not taken.
EventBinding& EventBinding::operator=(const EventBinding& other) {
    calls_ = other.calls_;
    return *this;
}

EventBinding::EventBinding(EventBinding&& other) noexcept
    : calls_(std::move(other.calls_)),
      listeners_(std::move(other.listeners_)),
      nextListenerId_(other.nextListenerId_) {
    other.listeners_.clear();
    // The owners were told of `other`, so each registration is moved to this object's address.
    for (const Listener& listener : listeners_) {
        if (!listener.owner) continue;
        listener.owner->RemoveListenerHost(other);
        listener.owner->AddListenerHost(*this);
    }
}

size_t EventBinding::AddListener(std::function<void()> listener, Object* owner) {
    const size_t id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener), owner, owner ? owner->life() : nullptr});
    if (owner) owner->AddListenerHost(*this);
    return id;
}

void EventBinding::RemoveListener(size_t id) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) return;
    if (it->owner) it->owner->RemoveListenerHost(*this);
    listeners_.erase(it);
}

void EventBinding::RemoveAllListeners() {
    for (const Listener& listener : listeners_)
        if (listener.owner) listener.owner->RemoveListenerHost(*this);
    listeners_.clear();
}

void EventBinding::DropOwner(const Object& owner) {
    std::erase_if(listeners_, [&owner](const Listener& l) { return l.owner == &owner; });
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
        // An authored constant wins over the event's value. With none authored, the event's value
        // is passed if its kind is the one the method takes; otherwise the empty argument goes
        // through.
        const bool useDynamic =
            call.argument.kind == CallArgument::Kind::None && dynamicArgument.kind == info->argument;
        // Listeners added inside the call get this component as their default owner.
        const ListenerOwner::Scope scope(component);
        info->call(*component, useDynamic ? dynamicArgument : call.argument);
    }
    // Copied after the authored calls, so a listener that one of them adds runs now, while one
    // added by a listener waits for the next Invoke.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // The owner pointer may dangle by now; the shared ownerLife outlives the object, so it is
        // tested before owner is used.
        if (listener.ownerLife && !listener.ownerLife->object) continue;
        const ListenerOwner::Scope scope(listener.owner ? listener.owner : ListenerOwner::Current());
        listener.call();
    }
}

}  // namespace platform
