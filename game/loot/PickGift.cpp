/*
 * Switches its own object off when a collider tagged Player enters its trigger; other colliders
 * are ignored.
 */
#include "game/loot/PickGift.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = platform::TypeRegistry::Add<PickGift>().done();
}

void PickGift::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag("Player")) gameObject().SetActive(false);
}
