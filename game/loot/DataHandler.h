#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"

class ShopWeapons;
namespace Varnholt::Items {
class Item;
class ItemInfo;
}  // namespace Varnholt::Items
namespace platform {
class Transform;
}

// Owner of the player's progress: the save list (element 0 is the save record), read from
// MyAppData.json before the first frame and rewritten whole after every change.
//
// The record classes' Reflect lists their members in file order: the save file's member names and
// order come from it, so a rename or a reorder here changes the file.
class DataHandler : public platform::Component {
    HM_COMPONENT(DataHandler)

public:
    // Where a weapon lies in the world.
    struct WeaponPositions {
        float x = 0;
        float y = 0;
        float z = 0;
        float rot = 0;  // yaw, degrees
        std::string Name;

        void SaveWeaponPosition(const platform::Vector3& position, const platform::Quaternion& rotation);
        platform::Vector3 GetWeaponPosition() const { return {x, y, z}; }
        float GetWeaponRotation() const { return rot; }
        void Reflect(platform::FieldVisitor& v);
    };

    // One shop weapon.
    struct Weapons {
        std::string Name;                        // the shop entry's NameP, also the item name
        bool LockWeapon = false;                 // not bought yet
        std::vector<WeaponPositions> Positions;  // element 0 places the model
        bool GamePlay = false;                   // lies in the world rather than in the shop inventory
        void Reflect(platform::FieldVisitor& v);
    };

    // Where a loot item lies in the world.
    struct ItemPositions {
        float x = 0;
        float y = 0;
        float z = 0;
        float rot = 0;  // yaw, degrees

        void SaveItemPosition(const platform::Vector3& position, const platform::Quaternion& rotation);
        platform::Vector3 GetItemPosition() const { return {x, y, z}; }
        float GetItemRotation() const { return rot; }
        void Reflect(platform::FieldVisitor& v);
    };

    // One physical loot item.
    struct InventoryItems {
        std::string Name;
        int Id = 0;  // database id when the record was made
        int Quantity = 0;
        bool GamePlay = false;  // lies in the world at Positions
        ItemPositions Positions;
        void Reflect(platform::FieldVisitor& v);
    };

    // The loot records of one item category.
    struct Products {
        std::string NameCategory;
        std::vector<InventoryItems> Items;
        void Reflect(platform::FieldVisitor& v);
    };

    struct CompleteLevel {
        std::string EmailName;
        int LevelNumber = 0;
        void Reflect(platform::FieldVisitor& v);
    };

    // The save record. Defaults are the new-game values.
    struct AllData {
        std::vector<Weapons> WeaponData;
        std::vector<Products> InevtoryData;
        std::vector<CompleteLevel> CompleteLevels;
        bool StartGame = true;  // the introductory job is not done yet
        float GameCash = 10000;
        float Xp = 0;                  // cumulative, never reset
        int TotalCurrentLevelXp = 20;  // cumulative experience of the next level
        int Level = 0;
        int GameLevels = 0;  // index of the current job
        bool LevelInProgress = false;
        bool PlaceLaptop = true;  // the first-run laptop step is pending
        bool WeaponTutorail = true;
        std::vector<std::string> ItemNames;  // task items taken during the job in progress
        void Reflect(platform::FieldVisitor& v);
    };

    static inline DataHandler* Instance = nullptr;

    // Authored: one element with the new-game record; replaced by the file's list when there is one.
    std::vector<AllData> alldata{AllData{}};
    // Parent of loot pickups restored into the world.
    platform::Ref<platform::GameObject> Pickups;
    // Called with the player-facing text when the save file could not be read and was set aside.
    platform::EventBinding OnSaveRecovered;
    // Called with the player-facing text when a save fails, once until a save succeeds again.
    platform::EventBinding OnSaveFailed;
    // The last such texts, empty when the save loaded cleanly and saving works.
    std::string loadNotice;
    std::string saveNotice;

    void Reflect(platform::FieldVisitor& v) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SaveDatatoJSON();
    void LoadDataFromJSON();

    // ---- Weapon and loot records ------------------------------------------------------------
    // Loot records are found by database id, categories by name, weapons by name. Every change
    // saves the whole file.
    using ItemInfo = Varnholt::Items::ItemInfo;

    // Puts held loot back into the player's loot container and lying loot back into the world.
    void CreateAll();
    // A shop weapon (its NameP) is bought.
    void AddWeapon(const std::string& NameP);
    void AddWeaponToInventory(const Varnholt::Items::Item& p);
    void AddInventoryItem(const ItemInfo& iteminfo, bool AlreadyExist, int amount, platform::Transform* Pos);
    // The definition that now stands for the taken object: a duplicate when one of its kind is
    // already recorded, nullptr when the object came back from the world.
    ItemInfo* AddInventoryItem2(const ItemInfo& iteminfo, bool AlreadyExist, int amount,
                                platform::Transform* Pos);
    std::shared_ptr<ItemInfo> CreateDuplicate(const ItemInfo& item) const;
    void AddLevelPickable(const ItemInfo& iteminfo);
    void SaveItemToInventory(const ItemInfo&, bool, int, platform::Transform*) {}
    void SaveItemPositon(const ItemInfo& iteminfo, platform::GameObject& Pos);
    platform::Vector3 GetItemPositon(const ItemInfo& iteminfo);
    float GetItemRotation(const ItemInfo& iteminfo);
    void SaveWeaponPositon(const ItemInfo& iteminfo, platform::GameObject& Pos);
    platform::Vector3 GetWeapomPositon(const ItemInfo& iteminfo);
    float GetWeaponRotation(const ItemInfo& iteminfo);
    bool GetWeaponStatus(const ItemInfo& iteminfo) const;
    // A held item was dropped into the world.
    void RemoveInventoryItem(const ItemInfo& iteminfo);
    // An item of this kind left the game: sold, shipped or taken back.
    void RemoveInventoryItem2(const ItemInfo& iteminfo);
    bool GetStatus(const ItemInfo&) const { return true; }
    void RemoveWeapon(const std::string& NameP);
    void ClearDataJson() {}

    // The kind a definition stands for: a loot duplicate's original name, else its own name.
    std::string KindOf(const std::string& itemName) const;

    AllData& record() { return alldata.front(); }
    const std::string& savePath() const { return filePath; }
    // The items recorded as taken in an unfinished job go back out of the loot records.
    void TakeBackUnfinishedJobItems();

private:
    // True when a saved list (the file or its backup) was loaded.
    bool LoadFromDisk();
    void Tell(platform::EventBinding& binding, const std::string& text);
    void CreateNewGameWeapons(ShopWeapons* shop);
    void ApplyWeaponsToShop(ShopWeapons& shop) const;
    void RecreateDuplicates();
    // The object comes back from the world rather than being new loot of a recorded kind.
    bool ComesBackFromWorld(const platform::Transform* Pos) const;
    ItemInfo* RecordLoot(const ItemInfo& iteminfo, int amount, platform::Transform* Pos);
    void RestoreHeld(const InventoryItems& loot);
    void RestoreInWorld(const InventoryItems& loot);
    ShopWeapons* FindShop() const;

    std::string filePath;
    // Loot duplicates made or re-created in this run: name -> the original kind's name.
    std::map<std::string, std::string> duplicateOf_;
    bool saveFailing_ = false;  // the last save failed; the player has been told
};
