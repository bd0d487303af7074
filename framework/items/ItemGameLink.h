#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Varnholt::Items {

class Item;
class ItemInfo;

// What the items framework asks of the game: loot bookkeeping in the save file, the job's task
// check, the weapon shop, the pick button, the interface sounds and whether a box is carried. The
// game registers its implementation at start; until then every call goes to a stand-in that does
// nothing and says so once in the log, so the framework never depends on the game's code.
class ItemGameLink {
public:
    virtual ~ItemGameLink() = default;

    // MyInventory.CheckTask: an item of this kind entered the loot container.
    virtual void CheckTask(const ItemInfo& info) = 0;
    // MyInventory.CreatePlayerPref: a one-stack container received `amount` of this kind.
    virtual void CreatePlayerPref(const ItemInfo& info, bool alreadyExist, int amount) = 0;
    // DataHandler.AddInventoryItem2: the definition that now stands for the picked-up object
    // (a duplicate when one of its kind is already held), or nullptr.
    virtual ItemInfo* AddInventoryItem2(const ItemInfo& info, bool alreadyExist, int amount,
                                        platform::Transform* position) = 0;
    virtual void AddInventoryItem(const ItemInfo& info, bool alreadyExist, int amount,
                                  platform::Transform* position) = 0;
    virtual platform::Vector3 GetItemPositon(const ItemInfo& info) = 0;
    virtual float GetItemRotation(const ItemInfo& info) = 0;
    // The weapon shop: a weapon picked up in the world is owned and equipped; the one held before
    // goes back to the shop list.
    virtual void AddWeaponToInventory(const Item& weapon) = 0;
    virtual void DropButton2(const std::shared_ptr<Item>& equipped) = 0;
    virtual void EquipFromGamePlay(const Item& weapon) = 0;
    // MyUImanager.PickButton.
    virtual void SetPickButtonVisible(bool visible) = 0;
    // A SoundManager sound by name ("pickitem", "doorwood", "doormetal").
    virtual void PlaySound(std::string_view name) = 0;
    // BoxHandler: a box is in the player's hands.
    virtual bool IsCarryingBox() = 0;
    // Dropping. DataHandler.Pickups: the parent of dropped pickups (nullptr: the scene's root).
    virtual platform::GameObject* DroppedPickupsParent() = 0;
    // MyGameManager.Drop, read and cleared: the shop put a weapon away, so this drop makes no pickup.
    virtual bool TakeDropWithoutPickup() = 0;
    // DataHandler.SaveItemPositon: a dropped loot item came to rest at `pickup`'s place.
    virtual void SaveItemPositon(const ItemInfo& info, platform::GameObject& pickup) = 0;

    // `link` stays registered until it is replaced or unregistered (nullptr); the caller keeps it
    // alive meanwhile.
    static void Register(ItemGameLink* link);
    // The registered link, or the stand-in.
    static ItemGameLink& Current();
};

}  // namespace Varnholt::Items
