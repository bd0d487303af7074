/*
 * Runs the authored event when a collider on an object tagged Player enters.
 */
#include "game/town/PlayerTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerTrigger>().done();
}  // namespace

void PlayerTrigger::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "onEnter", onEnter);
}

void PlayerTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // No state is kept, so another entry by a tagged collider runs the event again.
    onEnter.Invoke();
}
