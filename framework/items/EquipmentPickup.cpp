/*
 * Settles what happens when a humanoid takes a weapon from the world. A long enough hold tries a
 * swap first, and a refused swap falls through to the short-press path. There an equipped item is
 * dropped to make way for the new one, while with empty hands the weapon goes into the holster's
 * selected slot. The pickup object is destroyed on success and stays in the world when there is no
 * room.
 */
#include "framework/items/EquipmentPickup.h"

#include "framework/actor/Humanoid.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/ItemMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Items {

namespace {
const bool registered = platform::TypeRegistry::Add<EquipmentPickup>().done();
}

void EquipmentPickup::TryPickUp(Humanoid* humanoid, float interactProgress) {
    if (!m_ItemInstance) {
        platform::Log::Error("Item Instance is null, can't pick up anything.");
        return;
    }
    if (!humanoid) return;
    // A hold of exactly kSwapHoldTime still counts as short, and SwapItem is not tried then.
    if (interactProgress > kSwapHoldTime && humanoid->SwapItem.Try(m_ItemInstance)) {
        platform::Engine::current().Destroy(&gameObject());
        return;
    }
    Inventory* inventory = humanoid->Inventory().get();
    if (!inventory) return;
    ItemGameLink& game = ItemGameLink::Current();
    if (const std::shared_ptr<Item>& equipped = humanoid->EquippedItem.Val()) {
        game.DropButton2(equipped);
        game.AddWeaponToInventory(*m_ItemInstance);
        game.EquipFromGamePlay(*m_ItemInstance);
        if (!inventory->AddItem(m_ItemInstance, true, false, m_TargetContainers)) {
            PushInventoryFull();
            return;
        }
    } else if (!HolsterInSelectedSlot(*inventory)) {
        // The weapon would otherwise vanish: it stays in the world, and the player is told.
        ItemMessages::Push("<color=" + ColorHex(m_InventoryFullColor) + ">Holster Full</color>",
                           m_BaseMessageColor, kMessageLineHeight);
        return;
    }
    PushPickedUpMessage(*m_ItemInstance, m_ItemInstance->CurrentStackSize());
    platform::Engine::current().Destroy(&gameObject());
}

bool EquipmentPickup::HolsterInSelectedSlot(Inventory& inventory) {
    ItemContainer* holster = inventory.GetContainerWithFlags(m_TargetContainers);
    // A holster without slots is refused here, before the selected index is used on it.
    if (!holster || holster->Count() == 0) return false;
    ItemSlot& slot = (*holster)[holster->SelectedSlot.Val()];
    // Only the selected slot is considered, even if another is free. The test precedes the calls
    // to the game, so a refusal leaves its record of owned weapons unchanged.
    if (slot.HasItem()) return false;
    ItemGameLink& game = ItemGameLink::Current();
    game.AddWeaponToInventory(*m_ItemInstance);
    game.EquipFromGamePlay(*m_ItemInstance);
    slot.SetItem(m_ItemInstance, false);
    return true;
}

}  // namespace Varnholt::Items
