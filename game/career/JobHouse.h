#pragma once

namespace platform {
class GameObject;
}

// What a job needs of its house. The house's component (the house manager, which owns the doors)
// implements it; a job's `House` object is searched for it.
class JobHouse {
public:
    virtual ~JobHouse() = default;

    // The house's job was accepted: its `Lock` flag is cleared.
    virtual void ClearLock() = 0;
    // Locks (close true) or unlocks the doors into the building.
    virtual void UnlockHouseEnterDoor(bool close) = 0;
    // Shuts and locks every door, whatever an earlier job there left open.
    virtual void LockAll() = 0;
    // The interior, shown while the house's job runs; may be null.
    virtual platform::GameObject* HouseInterior() const = 0;

    // The first component of `house` that implements this, or nullptr.
    static JobHouse* On(const platform::GameObject* house);
};
