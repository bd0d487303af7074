/*
 * Forwards a component's requests to the current engine, which keeps the routines, the delayed
 * calls and the phase lists. The component itself holds only flags that the engine reads back, so
 * the calls that reach the engine need one to be alive.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the engine is told, because OnEnabledChanged reads the new value. Without an
    // object yet, the flag simply waits until the component is added.
    enabled_ = enabled;
    if (gameObject_) Engine::current().OnEnabledChanged(*this);
}

// The defaults mark their phase unused so the engine stops calling them.
void Component::FixedUpdate() {
    unusedPhases_ |= 1u << kFixed;
}
void Component::Update() {
    unusedPhases_ |= 1u << kUpdate;
}
void Component::LateUpdate() {
    unusedPhases_ |= 1u << kLate;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_) return {};  // as a disabled owner's routines are stopped, none may start
    return Engine::current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::current().routines().StopAll(*this);
}

// The due time is in game time: a delay of 2 at time 5 is due at 7, and a negative delay counts as
// 0.
void Component::InvokeCall(std::string key, std::function<void()> call, float delay, float rate) {
    Engine& engine = Engine::current();
    engine.invokes().Add(*this, std::move(key), std::move(call), engine.clock().time + std::max(0.f, delay),
                         rate);
}

void Component::CancelInvoke(const std::string& key) {
    Engine::current().invokes().Cancel(*this, key);
}

void Component::CancelInvoke() {
    Engine::current().invokes().CancelAll(*this);
}

bool Component::IsInvoking(const std::string& key) const {
    return Engine::current().invokes().IsPending(*this, key);
}

}  // namespace platform
