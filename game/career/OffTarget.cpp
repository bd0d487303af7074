/*
 * Reacts to the player entering a trigger by switching on two optional objects, setting the level
 * manager's EnterInHouse flag and switching itself off.
 */
#include "game/career/OffTarget.h"

#include "game/career/LevelManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = platform::TypeRegistry::Add<OffTarget>().done();
}  // namespace

void OffTarget::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "HouseBoundry", HouseBoundry);
    platform::Field(v, "PickItems", PickItems);
}

void OffTarget::OnTriggerEnter(platform::Collider& other) {
    // Tested before anything changes, so another collider leaves the trigger ready for the player.
    if (!other.gameObject().CompareTag("Player")) return;
    if (HouseBoundry) HouseBoundry->SetActive(true);
    if (PickItems) PickItems->SetActive(true);
    if (LevelManager::instance) LevelManager::instance->EnterInHouse = true;
    gameObject().SetActive(false);
}
