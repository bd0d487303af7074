#pragma once
#include <vector>

#include "game/career/JobHouse.h"
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {
class InteractiveObject;
}

// A job's house: locks and unlocks its outer doors or gates (MainDoor) and the doors into the
// building (HouseDoor). Every house starts shut and locked; accepting its job clears Lock and, for
// the first job of a cycle, unlocks the building's doors.
class HouseManager : public platform::Component, public JobHouse {
    HM_COMPONENT(HouseManager)

public:
    using Doors = std::vector<platform::Ref<Varnholt::Items::InteractiveObject>>;

    bool Lock = true;  // cleared when the house's job is accepted
    Doors MainDoor;
    Doors HouseDoor;
    // "HouseInterior" in scenes: the interior, shown while the house's job runs. The trailing
    // underscore keeps it apart from the job's accessor of the same name.
    platform::Ref<platform::GameObject> HouseInterior_;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

    // close: shut and lock every door. Else unlock them, swinging them open first when DoorOpen
    // (a door still locked at that moment stays shut).
    void UnlockAllHouse(bool close, bool DoorOpen);
    void UnlockMainDoor(bool close);
    void UnlockHouseEnterDoor(bool close) override;

    void ClearLock() override { Lock = false; }
    platform::GameObject* HouseInterior() const override { return HouseInterior_.get(); }

    // For authored events, which pass one argument: shut and lock, or unlock without opening.
    void LockAll() override { UnlockAllHouse(true, false); }
    void UnlockAll() { UnlockAllHouse(false, false); }

private:
    static void ShutAndLock(Varnholt::Items::InteractiveObject& door);
    static void Unlock(Varnholt::Items::InteractiveObject& door, bool open);
    static void SetLocked(const Doors& doors, bool close);
};
