/*
 * Shuts up to two doors when an object tagged Player enters the trigger; other colliders are
 * ignored, and an unset door is skipped without keeping the other one from being shut.
 */
#include "game/career/closeDoor.h"

#include "game/career/DoorAnimation.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = platform::TypeRegistry::Add<closeDoor>().done();

void Shut(DoorAnimation* door) {
    if (!door) return;
    door->CloseState = false;
    door->OpenCloseDoor(false);
}
}  // namespace

void closeDoor::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Door1", Door1);
    platform::Field(v, "Door2", Door2);
}

void closeDoor::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Shut(Door1.get());
    Shut(Door2.get());
}
