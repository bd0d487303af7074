#pragma once
#include "framework/items/ItemGameLink.h"

// The game's side of the items framework: loot bookkeeping goes to the data handler, task checks
// and one-stack records to the inventory screen, the pick button and sounds to the interface.
// Registered by MyInventory while it exists.
class LootGameLink final : public Varnholt::Items::ItemGameLink {
public:
    using ItemInfo = Varnholt::Items::ItemInfo;
    using Item = Varnholt::Items::Item;

    void CheckTask(const ItemInfo& info) override;
    void CreatePlayerPref(const ItemInfo& info, bool alreadyExist, int amount) override;
    ItemInfo* AddInventoryItem2(const ItemInfo& info, bool alreadyExist, int amount,
                                platform::Transform* position) override;
    void AddInventoryItem(const ItemInfo& info, bool alreadyExist, int amount,
                          platform::Transform* position) override;
    platform::Vector3 GetItemPositon(const ItemInfo& info) override;
    float GetItemRotation(const ItemInfo& info) override;
    void AddWeaponToInventory(const Item& weapon) override;
    void DropButton2(const std::shared_ptr<Item>& equipped) override;
    void EquipFromGamePlay(const Item& weapon) override;
    void SetPickButtonVisible(bool visible) override;
    void PlaySound(std::string_view name) override;
    bool IsCarryingBox() override;
    platform::GameObject* DroppedPickupsParent() override;
    bool TakeDropWithoutPickup() override;
    void SaveItemPositon(const ItemInfo& info, platform::GameObject& pickup) override;

private:
    // The definition the last pickup was recorded as, for the task check that follows it.
    const ItemInfo* lastRecorded_ = nullptr;
    bool lastFromJob_ = false;  // new loot from the running job's own content
};
