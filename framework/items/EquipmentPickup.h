#pragma once
#include "framework/items/ItemPickup.h"

namespace Varnholt::Items {

class Inventory;

// A weapon lying in the world: a long press swaps it for the weapon in hand, a short one puts it
// into the holster; either way the game's shop learns that the player owns it.
class EquipmentPickup : public ItemPickup {
    HM_COMPONENT(EquipmentPickup)

public:
    // Held longer than this (seconds), the interaction swaps the weapon in hand for this one.
    static constexpr float kSwapHoldTime = 0.45f;

    void TryPickUp(Humanoid* humanoid, float interactProgress) override;

private:
    // Nothing in hand: into the holster's selected slot; false when that slot is taken.
    bool HolsterInSelectedSlot(Inventory& inventory);
};

}  // namespace Varnholt::Items
