/*
 * Locks and unlocks two lists of doors through the DoorLocked flag on each door. UnlockAllHouse
 * treats both lists and can move the doors as well, while UnlockMainDoor and UnlockHouseEnterDoor
 * change the lock of one list and swing nothing. In all three, passing true for close means lock,
 * whatever the method name says. Start uses the first to lock both lists.
 */
#include "game/career/HouseManager.h"

#include "framework/items/InteractiveObject.h"
#include "game/career/DoorAnimation.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<HouseManager>()
                            .Method("UnlockMainDoor", &HouseManager::UnlockMainDoor)
                            .Method("UnlockHouseEnterDoor", &HouseManager::UnlockHouseEnterDoor)
                            .Method("LockAll", &HouseManager::LockAll)
                            .Method("UnlockAll", &HouseManager::UnlockAll)
                            .done();
}  // namespace

using Varnholt::Items::InteractiveObject;

void HouseManager::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Lock", Lock);
    platform::Field(v, "MainDoor", MainDoor);
    platform::Field(v, "HouseDoor", HouseDoor);
    platform::Field(v, "HouseInterior", HouseInterior_);
}

void HouseManager::Start() {
    UnlockAllHouse(true, false);
}

void HouseManager::UnlockAllHouse(bool close, bool DoorOpen) {
    for (const Doors* doors : {&MainDoor, &HouseDoor}) {
        for (const auto& door : *doors) {
            // Empty slots in the lists are allowed and skipped.
            if (!door) continue;
            if (close)
                ShutAndLock(*door);
            else
                Unlock(*door, DoorOpen);
        }
    }
}

void HouseManager::ShutAndLock(InteractiveObject& door) {
    // Interaction stays on for a locked door, so that a player's try still reaches it and can be
    // answered.
    door.SetInteractionEnabled(true);
    // An unlocked door swings shut whatever state it was in; a locked one stays where it is, and
    // keeps the state it has: marked open it would take the next try to shut, not open, it.
    if (auto* swing = door.DoorLocked ? nullptr : door.GetComponent<DoorAnimation>()) {
        // OpenCloseDoor toggles, so marking the door as open makes the call choose ClosePosition.
        swing->CloseState = false;
        swing->OpenCloseDoor(false);
    }
    // Set only after the swing, because OpenCloseDoor returns without moving a door that is
    // already locked.
    door.DoorLocked = true;
}

void HouseManager::Unlock(InteractiveObject& door, bool open) {
    if (open) {
        if (auto* swing = door.GetComponent<DoorAnimation>()) {
            swing->CloseState = true;
            swing->OpenCloseDoor(false);
        }
    }
    door.DoorLocked = false;
    door.SetInteractionEnabled(true);
}

void HouseManager::SetLocked(const Doors& doors, bool close) {
    for (const auto& door : doors) {
        if (!door) continue;
        if (close) {
            // Only the flag changes here, so a door standing open stays open, and OpenCloseDoor
            // will not move it until it is unlocked.
            door->DoorLocked = true;
        } else {
            door->SetInteractionEnabled(true);
            door->DoorLocked = false;
        }
    }
}

void HouseManager::UnlockMainDoor(bool close) {
    SetLocked(MainDoor, close);
}

void HouseManager::UnlockHouseEnterDoor(bool close) {
    SetLocked(HouseDoor, close);
}
