#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/career/JobInventory.h"
#include "game/career/LevelManager.h"
#include "game/loot/ShopWeapons.h"
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

class CashReward;
class MyItem;
class LootGameLink;
class LootWorldLink;
class WeaPonItem;
namespace platform {
class Animator;
class Image;
class Sprite;
class Text;
}  // namespace platform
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
// Also the game's answer to the items and world frameworks (it registers their links) and to the
// job code.
//
// Its weapons face is the shop: the entries are bought, equipped, put away and dropped here, and
// the laptop is bought here once, carried home and placed, which starts the jobs.
class MyInventory : public platform::Component, public JobInventory, public ShopWeapons {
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
    Object NotEnoughCash;    // the panel of a purchase that lacks cash
    platform::Ref<platform::Text> RvValue;  // the top-up amount on it
    platform::Ref<Varnholt::Player> player;
    std::vector<platform::Ref<WeaPonItem>> AllWeapons;  // the shop entries, in shop order
    Object TextEmpty;  // shown when no loot is held
    Object InventoryButton;
    Object WeaponButton;
    Object ShippingButton;
    Object CloseButton;
    bool ShippingOn = false;        // run time: opened at the shipping bin
    bool CompleteShipping = false;  // run time: a job's goods were delivered while open
    platform::Asset<platform::Sprite> HoverSprite;   // background of the equipped entry
    platform::Asset<platform::Sprite> simplesprite;  // background of any other entry
    platform::Ref<CashReward> DeductionAnimation;    // the counter of purchase prices
    Object LapTop;          // the laptop in the player's hands
    Object GameLaptop;      // the laptop placed at home
    Object InventoryLaptop; // the laptop's entry on the screen
    Object LaptopLocation;  // the marker of where to put it
    ButtonRef Toolsbtn;     // the laptop's tools button; its first child is the lock
    Object Hand;            // the pointing hand of the first purchase
    platform::Ref<platform::Animator> Arms;  // the first-person arms; "ladder" is the carry pose
    std::vector<Object> Btn;  // controls hidden while the laptop is carried
    Object LaptopDropbtn;     // the put-down control, shown while the laptop is carried
    Object WeaponsFace;       // the shop list, shown in place of the loot list on the weapons tab
    Object LootFace;          // the loot list and its actions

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
    // The tabs: the loot list or the shop list. Opening the screen shows the loot.
    void ShowLoot();
    void ShowWeapons();
    // The laptop's tools button: the shop once the tools are open, else the locked alert.
    void OnTools();
    // The screen on its weapons face, whatever the tools button shows (the laptop shop zone).
    void OpenShop();

    // ---- The shop ----------------------------------------------------------------------------
    // Cash leaves the record and the purchase is saved in one write, before the entry shows it
    // as owned; the counter then only shows the change.
    void PurchaseWeapon(WeaPonItem& entry);
    void PurchaseLaptop(WeaPonItem& entry);
    void PlaceLaptop(WeaPonItem& entry);
    void DropLaptop();
    void SetBool();
    void EquipButton(WeaPonItem& entry);
    void EquipFromGamePlay(const Varnholt::Items::Item& item);
    void DropButton(WeaPonItem& entry);
    void UnEQuip(WeaPonItem& entry);
    void UnEQuip2();
    void DropButton2(const std::shared_ptr<Varnholt::Items::Item>& item);
    void AddWeaponInPayer();
    // The same, for the buttons' bindings, which pass the entry's object.
    void PurchaseWeaponOf(platform::GameObject* entry);
    void PurchaseLaptopOf(platform::GameObject* entry);
    void PlaceLaptopOf(platform::GameObject* entry);
    void EquipButtonOf(platform::GameObject* entry);
    void DropButtonOf(platform::GameObject* entry);
    void UnEQuipOf(platform::GameObject* entry);
    // The short-cash panel's reward: the top-up is paid as game cash, and the panel closes.
    void TakeTopUp();
    void CloseNotEnoughCash();
    WeaPonItem* LaptopEntry() const;
    WeaPonItem* EquippedEntry() const;

    // ---- ShopWeapons: the entries the save file records, the laptop last --------------------
    int WeaponCount() const override;
    std::string WeaponName(int index) const override;
    bool WeaponLocked(int index) const override;
    void ApplySavedWeapon(int index, bool locked, bool gamePlay) override;
    void LoadAllData() override;

    // ---- Tasks and records -----------------------------------------------------------------
    // An item of this kind was taken (or delivered at the bin). `takenAs` is the definition its
    // loot record was made from (a duplicate for a second of a kind); the job remembers that one.
    // `fromTheJob`: newly taken from the running job's own content (not picked up again where it
    // was dropped); loot of no task is then remembered as the job's too, so that it goes back if
    // the job is not finished.
    void CheckTask(const Varnholt::Items::ItemInfo& definition,
                   const Varnholt::Items::ItemInfo* takenAs = nullptr, bool fromTheJob = false);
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
    // What the greyed deposit button says to goods brought before the job's house is done.
    static constexpr const char* kShipAfterTheHouse = "Other tasks first";

private:
    Varnholt::Items::Inventory* PlayerInventory() const;
    WeaPonItem* EntryAt(int index) const;
    void HookTabs();
    void RefreshEntries();
    void DrawEntry(WeaPonItem& entry);
    void SetBackground(WeaPonItem& entry, bool equipped);
    void ShowCarryControls(bool shown);
    // Marks the entry's weapon record as bought, making the records the shop lacks first.
    void RecordBought(const std::string& name);
    bool Spend(int price);
    void ShowDeduction();
    void RefuseShortCash();
    void EndTutorial();
    void ClearEquipMe(const std::string& name);
    // Weapons of this kind dropped earlier and lying loose: the shop hands out the owned one again.
    void RemoveLooseCopies(const std::string& name);
    // The holster's item of this kind, else (when asked) a new one put into the holster; nullptr
    // when there is none or the holster is full.
    std::shared_ptr<Varnholt::Items::Item> HolsterItem(const Varnholt::Items::ItemInfo& definition,
                                                       bool addWhenMissing = true);

    void ClearRows();
    void BuildRows(bool& foundHeld);
    void RemoveRow(MyItem& row);
    void MarkSelected();
    // One unit leaves for good: the shipping check, out of the container and the records.
    int SellUnit(const Varnholt::Items::Item& unit);
    void SettleShipping();
    // The current job ships goods of this kind and its house tasks are still open.
    bool ShipmentBeforeTheHouse(const Varnholt::Items::ItemInfo& definition);
    void Pay(int cash, int xp);
    bool CompleteItemTask(LevelManager::LevelTask& task, const Varnholt::Items::ItemInfo& takenAs);

    std::unique_ptr<LootGameLink> link_;
    std::unique_ptr<LootWorldLink> worldLink_;
};
