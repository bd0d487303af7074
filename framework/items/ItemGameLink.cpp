#include "framework/items/ItemGameLink.h"

#include "platform/core/Log.h"

namespace Varnholt::Items {

namespace {

// Stands in while the game has registered nothing.
class UnlinkedGame final : public ItemGameLink {
public:
    void CheckTask(const ItemInfo&) override { Missing(); }
    void CreatePlayerPref(const ItemInfo&, bool, int) override { Missing(); }
    ItemInfo* AddInventoryItem2(const ItemInfo&, bool, int, platform::Transform*) override {
        Missing();
        return nullptr;
    }
    void AddInventoryItem(const ItemInfo&, bool, int, platform::Transform*) override { Missing(); }
    platform::Vector3 GetItemPositon(const ItemInfo&) override {
        Missing();
        return platform::Vector3(0);
    }
    float GetItemRotation(const ItemInfo&) override {
        Missing();
        return 0;
    }
    void AddWeaponToInventory(const Item&) override { Missing(); }
    void DropButton2(const std::shared_ptr<Item>&) override { Missing(); }
    void EquipFromGamePlay(const Item&) override { Missing(); }
    void SetPickButtonVisible(bool) override { Missing(); }
    void PlaySound(std::string_view) override { Missing(); }
    bool IsCarryingBox() override {
        Missing();
        return false;
    }
    platform::GameObject* DroppedPickupsParent() override {
        Missing();
        return nullptr;
    }
    bool TakeDropWithoutPickup() override {
        Missing();
        return false;
    }
    void SaveItemPositon(const ItemInfo&, platform::GameObject&) override { Missing(); }

private:
    void Missing() {
        if (told_) return;
        told_ = true;
        platform::Log::Warning(
            "items: no game link registered; pickups report no loot, tasks, shop changes, pick button, "
            "sounds or dropped items to the game");
    }
    bool told_ = false;
};

UnlinkedGame& StandIn() {
    static UnlinkedGame standIn;
    return standIn;
}

// Returns a reference to the pointer itself, so Register can assign through it. Being a local
// static, it is ready even when first used during another file's static initialisation.
ItemGameLink*& Registered() {
    static ItemGameLink* registered = nullptr;
    return registered;
}

}  // namespace

void ItemGameLink::Register(ItemGameLink* link) {
    Registered() = link;
}

ItemGameLink& ItemGameLink::Current() {
    ItemGameLink* link = Registered();
    return link ? *link : StandIn();
}

}  // namespace Varnholt::Items
