#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/career/JobInventory.h"
#include "game/career/LevelManager.h"
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/Button.h"

class MyItem;
class LootGameLink;
namespace Varnholt {
class Player;
namespace Items {
class Inventory;
class Item;
class ItemInfo;
}  // namespace Items
}  // namespace Varnholt

// The inventory screen's loot side: the held loot in rows by category, selling, dropping, and at
// the shipping bin the delivery of a job's goods; and the task checks when loot is taken. The loot
// is both items in the player's loot container and records in the save file, kept in step here.
// Also the game's answer to the items framework (it registers the link) and to the job code.
class MyInventory : public platform::Component, public JobInventory {
    HM_COMPONENT(MyInventory)

public:
    using Object = platform::Ref<platform::GameObject>;
    using ButtonRef = platform::Ref<platform::Button>;

    platform::Ref<MyItem> ItemTemplate;        // a row; rows are made beside it
    std::vector<platform::Ref<MyItem>> Items;  // run time: the rows shown
    platform::Ref<MyItem> SelectedItem;        // run time
    ButtonRef DropItemBtn;                     // drop one unit of the selected row
    ButtonRef SellItemBtn;                     // sell one; its first child's text shows the price
    ButtonRef SellAll;
    ButtonRef Deposit;  // deliver; its first child's text shows the item and its price
    Object InventoryPanel;
    static inline MyInventory* Instance = nullptr;
    ButtonRef Inventorybtn;  // the loot tab; opening the screen runs its click
    platform::Ref<Varnholt::Player> player;
    Object TextEmpty;  // shown when no loot is held
    Object InventoryButton;
    Object WeaponButton;
    Object ShippingButton;
    Object CloseButton;
    bool ShippingOn = false;        // run time: opened at the shipping bin
    bool CompleteShipping = false;  // run time: a job's goods were delivered while open
    ButtonRef Toolsbtn;             // the laptop's tools button; its first child is the lock

    MyInventory();
    ~MyInventory() override;
    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // The inventory key (I on a keyboard).
    void Update() override;
    void OnDestroy() override;

    // ---- The screen ------------------------------------------------------------------------
    void OnInventory();
    void OnShippingBin();
    void CloseInventory();
    // The HUD button and the key: opens the screen, or closes it when open. Nothing opens over
    // another full-screen panel or a stopped game.
    void ToggleInventory();
    bool IsOpen() const;
    void SelectItem(MyItem& row);
    void SellItem(bool allItem);
    void DropItem();
    void OnButtonAgain();

    // ---- Tasks and records -----------------------------------------------------------------
    // An item of this kind was taken (or delivered at the bin). `takenAs` is the definition its
    // loot record was made from (a duplicate for a second of a kind); the job remembers that one.
    void CheckTask(const Varnholt::Items::ItemInfo& definition,
                   const Varnholt::Items::ItemInfo* takenAs = nullptr);
    void CreatePlayerPref(const Varnholt::Items::ItemInfo& definition, bool AlreadyExist, int amount);
    void RemovePlayerPref(const Varnholt::Items::ItemInfo& definition, bool mycategory);

    // ---- JobInventory ----------------------------------------------------------------------
    void AlreadyLaptopOn() override;
    platform::Button* ToolsButton() const override { return Toolsbtn.get(); }
    void UnlockStartingWeapon(platform::GameObject& weaponPickup) override;
    void SaveWeaponPositon(platform::GameObject& weaponPickup) override;
    void TakeBackTaskItem(platform::GameObject& taskItem) override;
    platform::GameObject* ShippingTarget(platform::GameObject& taskItem) const override;

    // The player whose loot this is: `player`, else the game manager's.
    Varnholt::Player* ThePlayer() const;
    // The item a task's pickup asks for, or "" when it has no pickup.
    static std::string TaskItemName(const LevelManager::LevelTask& task);

private:
    Varnholt::Items::Inventory* PlayerInventory() const;
    void ClearRows();
    void BuildRows(bool& foundHeld);
    void RemoveRow(MyItem& row);
    void MarkSelected();
    // One unit leaves for good: the shipping check, out of the container and the records.
    int SellUnit(const Varnholt::Items::Item& unit);
    void SettleShipping();
    void Pay(int cash, int xp);
    bool CompleteItemTask(LevelManager::LevelTask& task, const Varnholt::Items::ItemInfo& takenAs);

    std::unique_ptr<LootGameLink> link_;
    bool toldLaptop_ = false;
};
