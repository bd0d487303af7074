#pragma once

namespace platform {
class Button;
class GameObject;
}  // namespace platform

// What the job code needs of the loot inventory, the shop and the laptop, and of the save
// record's weapon and loot bookkeeping. The inventory component implements it; the job code finds
// it in the loaded scenes and skips these steps when the scene has none.
//
// Pickups are passed as their scene objects: the implementation knows the pickup component and
// its item name.
class JobInventory {
public:
    virtual ~JobInventory() = default;

    // Start-up of a game whose laptop was already placed: show it in the player's home.
    virtual void AlreadyLaptopOn() = 0;
    // The laptop's tools button (its first child is the lock), or nullptr.
    virtual platform::Button* ToolsButton() const = 0;
    // A job's starting weapon is about to be placed in the world: the shop entry that matches the
    // pickup's item, if any, is unlocked and marked as lying in the world, and saved as a weapon.
    virtual void UnlockStartingWeapon(platform::GameObject& weaponPickup) = 0;
    // Records where the placed starting weapon lies.
    virtual void SaveWeaponPositon(platform::GameObject& weaponPickup) = 0;
    // A failed job takes back one of the task pickup's item from the saved loot.
    virtual void TakeBackTaskItem(platform::GameObject& taskItem) = 0;
    // The delivery point of a shipping task's item, or nullptr.
    virtual platform::GameObject* ShippingTarget(platform::GameObject& taskItem) const = 0;

    // The first one in the loaded scenes, inactive objects included, or nullptr.
    static JobInventory* Find();
};
