#include "game/loot/DataHandler.h"

#include <cctype>

#include "framework/actor/Humanoid.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPickup.h"
#include "game/loot/SaveFile.h"
#include "game/loot/ShopWeapons.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

using platform::Field;
using platform::FieldVisitor;
using Varnholt::Items::ItemDatabase;
using Varnholt::Items::ItemInfo;

namespace {
const bool registered = platform::TypeRegistry::Add<DataHandler>()
                            .Method("SaveDatatoJSON", &DataHandler::SaveDatatoJSON)
                            .Method("LoadDataFromJSON", &DataHandler::LoadDataFromJSON)
                            .Method("CreateAll", &DataHandler::CreateAll)
                            .Method("ClearDataJson", &DataHandler::ClearDataJson)
                            .done();

float Yaw(const platform::Quaternion& rotation) {
    return platform::math::EulerAngles(rotation).y;
}

DataHandler::Products* FindCategory(DataHandler::AllData& data, const std::string& name) {
    for (DataHandler::Products& category : data.InevtoryData)
        if (category.NameCategory == name) return &category;
    return nullptr;
}

DataHandler::InventoryItems NewRecord(const ItemInfo& info, int amount, const platform::Transform* Pos) {
    DataHandler::InventoryItems loot{.Name = info.Name(), .Id = info.Id(), .Quantity = amount};
    if (Pos) loot.Positions.SaveItemPosition(Pos->position(), Pos->localRotation());
    return loot;
}

// "Vase12" is a numbered copy of "Vase".
bool IsNumberedCopy(const std::string& name, const std::string& original) {
    if (name.size() <= original.size() || name.compare(0, original.size(), original) != 0) return false;
    for (size_t i = original.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool CategoryHolds(const Varnholt::Items::ItemCategory& category, const std::string& name) {
    for (const auto& info : category.Items())
        if (info->Name() == name) return true;
    return false;
}

Varnholt::Items::Inventory* PlayerInventory() {
    return Varnholt::Items::Inventory::Instance.get();
}
}  // namespace

void DataHandler::WeaponPositions::SaveWeaponPosition(const platform::Vector3& position,
                                                      const platform::Quaternion& rotation) {
    x = position.x;
    y = position.y;
    z = position.z;
    rot = Yaw(rotation);
}

void DataHandler::WeaponPositions::Reflect(FieldVisitor& v) {
    Field(v, "x", x);
    Field(v, "y", y);
    Field(v, "z", z);
    Field(v, "rot", rot);
    Field(v, "Name", Name);
}

void DataHandler::Weapons::Reflect(FieldVisitor& v) {
    Field(v, "Name", Name);
    Field(v, "LockWeapon", LockWeapon);
    Field(v, "Positions", Positions);
    Field(v, "GamePlay", GamePlay);
}

void DataHandler::ItemPositions::SaveItemPosition(const platform::Vector3& position,
                                                  const platform::Quaternion& rotation) {
    x = position.x;
    y = position.y;
    z = position.z;
    rot = Yaw(rotation);
}

void DataHandler::ItemPositions::Reflect(FieldVisitor& v) {
    Field(v, "x", x);
    Field(v, "y", y);
    Field(v, "z", z);
    Field(v, "rot", rot);
}

void DataHandler::InventoryItems::Reflect(FieldVisitor& v) {
    Field(v, "Name", Name);
    Field(v, "Id", Id);
    Field(v, "Quantity", Quantity);
    Field(v, "GamePlay", GamePlay);
    Field(v, "Positions", Positions);
}

void DataHandler::Products::Reflect(FieldVisitor& v) {
    Field(v, "NameCategory", NameCategory);
    Field(v, "Items", Items);
}

void DataHandler::CompleteLevel::Reflect(FieldVisitor& v) {
    Field(v, "EmailName", EmailName);
    Field(v, "LevelNumber", LevelNumber);
}

void DataHandler::AllData::Reflect(FieldVisitor& v) {
    Field(v, "WeaponData", WeaponData);
    Field(v, "InevtoryData", InevtoryData);
    Field(v, "CompleteLevels", CompleteLevels);
    Field(v, "StartGame", StartGame);
    Field(v, "GameCash", GameCash);
    Field(v, "Xp", Xp);
    Field(v, "TotalCurrentLevelXp", TotalCurrentLevelXp);
    Field(v, "Level", Level);
    Field(v, "GameLevels", GameLevels);
    Field(v, "LevelInProgress", LevelInProgress);
    Field(v, "PlaceLaptop", PlaceLaptop);
    Field(v, "WeaponTutorail", WeaponTutorail);
    Field(v, "ItemNames", ItemNames);
}

void DataHandler::Reflect(FieldVisitor& v) {
    // Authored: the scene may set the new-game record; a save file replaces it at start.
    Field(v, "alldata", alldata);
    Field(v, "Pickups", Pickups);
    Field(v, "OnSaveRecovered", OnSaveRecovered);
    Field(v, "OnSaveFailed", OnSaveFailed);
}

void DataHandler::Awake() {
    Instance = this;
    // Everyone reads element 0; a scene that authored an empty list still gets a new-game record.
    if (alldata.empty()) alldata.emplace_back();
}

void DataHandler::Start() {
    filePath = (platform::Paths::persistentDataPath() / "MyAppData.json").string();
    ShopWeapons* shop = FindShop();
    if (LoadFromDisk()) {
        RecreateDuplicates();
        if (shop) {
            ApplyWeaponsToShop(*shop);
            shop->LoadAllData();
        }
    } else {
        CreateNewGameWeapons(shop);
    }
    // Taken back before the loot is restored, so that the loot container never holds an item
    // whose record is gone.
    if (record().LevelInProgress) TakeBackUnfinishedJobItems();
    CreateAll();
}

void DataHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DataHandler::SaveDatatoJSON() {
    // Before the file is read, the record holds new-game values: writing them would replace the
    // player's progress.
    if (filePath.empty()) {
        platform::Log::Warning("DataHandler: save requested before the save file was read; ignored");
        return;
    }
    std::string error;
    std::vector<std::filesystem::path> setAside;
    const bool saved = SaveFile::Save(filePath, alldata, &error, &setAside);
    if (!setAside.empty())
        Tell(OnSaveRecovered,
             "Something that was not a saved game was in the way of your saves. It was kept as " +
                 setAside.front().filename().string() + ".");
    if (saved) {
        if (saveFailing_) platform::Log::Info("Saving works again");
        saveFailing_ = false;
        return;
    }
    // The record stays in memory and the next change saves it again; the player hears of it once
    // per run of failures, not at every change.
    platform::Log::Error("Save failed: {}", error);
    if (saveFailing_) return;
    saveFailing_ = true;
    const size_t cause = error.rfind(": ");
    saveNotice = "Your progress could not be saved" +
                 (cause == std::string::npos ? std::string() : " (" + error.substr(cause + 2) + ")") +
                 ". It is kept while you play and saved again at your next change.";
    Tell(OnSaveFailed, saveNotice);
}

void DataHandler::Tell(platform::EventBinding& binding, const std::string& text) {
    platform::Log::Warning("{}", text);
    platform::CallArgument argument;
    argument.kind = platform::CallArgument::Kind::String;
    argument.stringValue = text;
    binding.Invoke(argument);
}

void DataHandler::LoadDataFromJSON() {
    if (filePath.empty()) filePath = (platform::Paths::persistentDataPath() / "MyAppData.json").string();
    if (!LoadFromDisk()) return;
    if (ShopWeapons* shop = FindShop()) ApplyWeaponsToShop(*shop);
}

bool DataHandler::LoadFromDisk() {
    SaveFile::LoadResult result = SaveFile::Load(filePath);
    const bool loaded = result.outcome == SaveFile::Outcome::Loaded ||
                        result.outcome == SaveFile::Outcome::RestoredFromBackup;
    if (loaded) alldata = std::move(result.data);
    if (!result.notice.empty()) {
        loadNotice = result.notice;
        Tell(OnSaveRecovered, loadNotice);
    }
    return loaded;
}

void DataHandler::CreateNewGameWeapons(ShopWeapons* shop) {
    const int count = shop ? shop->WeaponCount() : 0;
    for (int i = 0; i < count; ++i) {
        Weapons weapon;
        weapon.Name = shop->WeaponName(i);
        weapon.LockWeapon = shop->WeaponLocked(i);
        weapon.GamePlay = false;
        weapon.Positions.push_back(WeaponPositions{.Name = weapon.Name});
        record().WeaponData.push_back(std::move(weapon));
    }
    SaveDatatoJSON();
}

// By index, not by name: the shop keeps the order it had when the file was made. A record past the
// shop's end has no entry to update. A record that names another entry of the shop goes to that
// entry: the shop grew since the file was made (the laptop's entry is always last), and by index
// alone a bought laptop would pass its purchase to the weapon added before it.
void DataHandler::ApplyWeaponsToShop(ShopWeapons& shop) const {
    const auto& weapons = alldata.front().WeaponData;
    const int entries = shop.WeaponCount();
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        int entry = i < entries && shop.WeaponName(i) == weapons[i].Name ? i : -1;
        for (int j = 0; j < entries && entry < 0; ++j)
            if (shop.WeaponName(j) == weapons[i].Name) entry = j;
        if (entry < 0 && i < entries) entry = i;
        if (entry >= 0) shop.ApplySavedWeapon(entry, weapons[i].LockWeapon, weapons[i].GamePlay);
    }
}

// The game was left during a job: the job's task items go back out of the record.
void DataHandler::TakeBackUnfinishedJobItems() {
    AllData& data = record();
    const std::vector<std::string> names = data.ItemNames;
    for (const std::string& name : names)
        if (const ItemInfo* info = ItemDatabase::GetItemByName(name)) RemoveInventoryItem2(*info);
    data.ItemNames.clear();
    data.LevelInProgress = false;
    SaveDatatoJSON();
}

ShopWeapons* DataHandler::FindShop() const {
    return platform::Engine::current().FindObjectOfType<ShopWeapons>(true);
}

// ---- Loot duplicates ----------------------------------------------------------------------------

std::shared_ptr<ItemInfo> DataHandler::CreateDuplicate(const ItemInfo& item) const {
    auto duplicate = std::make_shared<ItemInfo>(item);
    // Named by the category's size, as the records expect; a number still in use (a copy sold out
    // of the middle) moves on to the next, so that two records never share a name.
    int number = ItemDatabase::ReturnCategoryLenght(item.Category());
    const auto* category = ItemDatabase::GetCategoryByName(item.Category());
    while (category && CategoryHolds(*category, item.Name() + std::to_string(number))) ++number;
    duplicate->SetName(item.Name() + std::to_string(number));
    duplicate->SetId(0);  // the database assigns one
    return duplicate;
}

std::string DataHandler::KindOf(const std::string& itemName) const {
    const auto it = duplicateOf_.find(itemName);
    return it == duplicateOf_.end() ? itemName : it->second;
}

// Duplicates live only in the running database, but the records keep their names and ids: each is
// made again from its original, with the recorded id, so that the loot survives a restart. A
// record's name that numbers another kind of its category ("clock2" of "clock") is a duplicate.
void DataHandler::RecreateDuplicates() {
    ItemDatabase* database = ItemDatabase::Instance();
    if (!database) return;
    for (Products& category : record().InevtoryData) {
        for (InventoryItems& loot : category.Items) {
            if (loot.Name.empty()) continue;
            const auto* kinds = ItemDatabase::GetCategoryByName(category.NameCategory);
            if (!kinds) continue;
            // The longest name it numbers: "Vase12" copies "Vase1" when that is a kind of its own.
            const ItemInfo* original = nullptr;
            for (const auto& kind : kinds->Items())
                if (IsNumberedCopy(loot.Name, kind->Name()) &&
                    (!original || kind->Name().size() > original->Name().size()))
                    original = kind.get();
            if (!original) continue;  // a kind of its own, or unknown: skipped, as the screen skips it
            duplicateOf_[loot.Name] = KindOf(original->Name());
            // A scene loaded again in the same run still has it: the record follows its id.
            if (CategoryHolds(*kinds, loot.Name)) {
                if (const ItemInfo* held = ItemDatabase::GetItemByName(loot.Name)) loot.Id = held->Id();
                continue;
            }
            auto duplicate = std::make_shared<ItemInfo>(*original);
            duplicate->SetName(loot.Name);
            duplicate->SetId(ItemDatabase::GetItemById(loot.Id) ? 0 : loot.Id);
            const ItemInfo* stored = database->AddItemInCategory(duplicate, category.NameCategory);
            if (!stored) continue;
            loot.Id = stored->Id();  // the same, unless another kind had taken it
        }
    }
}

// ---- Restoring the loot -------------------------------------------------------------------------

void DataHandler::CreateAll() {
    for (const Products& category : record().InevtoryData) {
        for (const InventoryItems& loot : category.Items) {
            if (loot.GamePlay)
                RestoreInWorld(loot);
            else
                RestoreHeld(loot);
        }
    }
}

void DataHandler::RestoreHeld(const InventoryItems& loot) {
    const ItemInfo* info = ItemDatabase::GetItemByName(loot.Name);
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    if (!info || !inventory) return;
    auto item = std::make_shared<Varnholt::Items::Item>(*info, 1);
    if (!inventory->AddItem(item, false, false, Varnholt::Items::ItemContainerFlags::MyCategory))
        platform::Log::Warning("DataHandler: no room in the loot container for '{}'", loot.Name);
}

void DataHandler::RestoreInWorld(const InventoryItems& loot) {
    const ItemInfo* info = ItemDatabase::GetItemById(loot.Id);
    if (!info || !info->Pickup()) return;
    platform::GameObject* made = info->Pickup()->Instantiate(Pickups.get());
    if (!made) return;
    made->transform().SetPosition(loot.Positions.GetItemPosition());
    made->transform().SetLocalEulerAngles({0, loot.Positions.GetItemRotation(), 0});
    if (auto* pickup = made->GetComponent<Varnholt::Items::ItemPickup>())
        pickup->SetItem(std::make_shared<Varnholt::Items::Item>(*info, 1));
    if (auto* body = made->GetComponent<platform::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    made->SetActive(true);
}

// ---- Weapons ------------------------------------------------------------------------------------

void DataHandler::AddWeapon(const std::string& NameP) {
    for (Weapons& weapon : record().WeaponData) {
        if (weapon.Name != NameP) continue;
        weapon.LockWeapon = false;
        SaveDatatoJSON();
        platform::Log::Error("-----SAVED Weapon TO JSON---------");
    }
}

void DataHandler::AddWeaponToInventory(const Varnholt::Items::Item& p) {
    for (Weapons& weapon : record().WeaponData) {
        if (weapon.Name != p.Name()) continue;
        weapon.LockWeapon = false;
        weapon.GamePlay = false;
        SaveDatatoJSON();
        platform::Log::Error("-----SAVED Weapon TO JSON---------");
    }
}

void DataHandler::SaveWeaponPositon(const ItemInfo& iteminfo, platform::GameObject& Pos) {
    platform::Log::Error("-----SAVED Weapon Position TO JSON1---------");
    for (Weapons& weapon : record().WeaponData) {
        if (weapon.Name != iteminfo.Name()) continue;
        for (WeaponPositions& position : weapon.Positions) {
            if (position.Name != iteminfo.Name()) continue;
            weapon.GamePlay = true;
            position.SaveWeaponPosition(Pos.transform().position(), Pos.transform().localRotation());
            SaveDatatoJSON();
            platform::Log::Error("-----SAVED Weapon Position TO JSON---------");
        }
    }
}

namespace {
const DataHandler::WeaponPositions* FindWeaponPosition(const DataHandler::AllData& data,
                                                       const std::string& name) {
    for (const DataHandler::Weapons& weapon : data.WeaponData) {
        if (weapon.Name != name) continue;
        for (const DataHandler::WeaponPositions& position : weapon.Positions)
            if (position.Name == name) return &position;
    }
    return nullptr;
}
}  // namespace

platform::Vector3 DataHandler::GetWeapomPositon(const ItemInfo& iteminfo) {
    const WeaponPositions* position = FindWeaponPosition(record(), iteminfo.Name());
    if (!position) return platform::Vector3(0);
    platform::Log::Error("-----Get Weapon Position From JSON---------");
    return position->GetWeaponPosition();
}

float DataHandler::GetWeaponRotation(const ItemInfo& iteminfo) {
    const WeaponPositions* position = FindWeaponPosition(record(), iteminfo.Name());
    if (position) return position->GetWeaponRotation();
    platform::Log::Error("-----Not Weapon Item Rotation---------");
    return 0;
}

bool DataHandler::GetWeaponStatus(const ItemInfo& iteminfo) const {
    for (const Weapons& weapon : alldata.front().WeaponData)
        if (weapon.Name == iteminfo.Name()) return weapon.GamePlay;
    return false;
}

void DataHandler::RemoveWeapon(const std::string& NameP) {
    for (Weapons& weapon : record().WeaponData) {
        if (weapon.Name != NameP) continue;
        weapon.GamePlay = true;
        SaveDatatoJSON();
    }
}

// ---- Loot ---------------------------------------------------------------------------------------

void DataHandler::AddInventoryItem(const ItemInfo& iteminfo, bool, int amount, platform::Transform* Pos) {
    platform::Log::Info("{}", iteminfo.Name());
    const ItemInfo* standsFor = RecordLoot(iteminfo, amount, Pos);
    if (!standsFor)
        platform::Log::Error("----- Already Exist Database---------");
    else if (standsFor != &iteminfo)
        platform::Log::Error("-----Not Exist in database add a new one---------");
}

ItemInfo* DataHandler::AddInventoryItem2(const ItemInfo& iteminfo, bool, int amount,
                                         platform::Transform* Pos) {
    return RecordLoot(iteminfo, amount, Pos);
}

// A dropped or restored pickup lies under Pickups; a pickup elsewhere (a house's) is new loot even
// when a record of its kind lies in the world, which keeps lying there.
bool DataHandler::ComesBackFromWorld(const platform::Transform* Pos) const {
    if (!Pos || !Pickups) return true;
    return Pos->gameObject().IsChildOf(Pickups.get());
}

ItemInfo* DataHandler::RecordLoot(const ItemInfo& iteminfo, int amount, platform::Transform* Pos) {
    auto* const given = const_cast<ItemInfo*>(&iteminfo);  // the framework's own definition
    Products* category = FindCategory(record(), iteminfo.Category());
    if (!category) {
        record().InevtoryData.push_back(
            Products{.NameCategory = iteminfo.Category(), .Items = {NewRecord(iteminfo, amount, Pos)}});
        SaveDatatoJSON();
        return given;
    }
    InventoryItems* found = nullptr;
    for (InventoryItems& loot : category->Items)
        if (loot.Id == iteminfo.Id()) {
            found = &loot;
            break;
        }
    if (!found) {
        category->Items.push_back(NewRecord(iteminfo, amount, Pos));
        SaveDatatoJSON();
        return given;
    }
    if (found->GamePlay && ComesBackFromWorld(Pos)) {
        found->GamePlay = false;
        SaveDatatoJSON();
        return nullptr;
    }
    ItemDatabase* database = ItemDatabase::Instance();
    ItemInfo* stored =
        database ? database->AddItemInCategory(CreateDuplicate(iteminfo), iteminfo.Category()) : nullptr;
    if (!stored) {
        platform::Log::Error("DataHandler: no category '{}' in the item database for a second '{}'",
                             iteminfo.Category(), iteminfo.Name());
        return given;
    }
    duplicateOf_[stored->Name()] = KindOf(iteminfo.Name());
    category->Items.push_back(NewRecord(*stored, amount, Pos));
    SaveDatatoJSON();
    return stored;
}

void DataHandler::AddLevelPickable(const ItemInfo& iteminfo) {
    if (record().LevelInProgress) record().ItemNames.push_back(iteminfo.Name());
}

void DataHandler::SaveItemPositon(const ItemInfo& iteminfo, platform::GameObject& Pos) {
    for (Products& category : record().InevtoryData) {
        for (InventoryItems& loot : category.Items) {
            if (loot.Id != iteminfo.Id()) continue;
            loot.Positions.SaveItemPosition(Pos.transform().position(), Pos.transform().localRotation());
            SaveDatatoJSON();
            platform::Log::Error("-----SAVED Item Position TO JSON---------");
        }
    }
}

platform::Vector3 DataHandler::GetItemPositon(const ItemInfo& iteminfo) {
    for (const Products& category : record().InevtoryData)
        for (const InventoryItems& loot : category.Items)
            if (loot.Id == iteminfo.Id()) {
                platform::Log::Error("-----Get Item Position From JSON---------");
                return loot.Positions.GetItemPosition();
            }
    platform::Log::Error("-----Not Find Item Position---------");
    return platform::Vector3(0);
}

float DataHandler::GetItemRotation(const ItemInfo&) {
    return 0;
}

void DataHandler::RemoveInventoryItem(const ItemInfo& iteminfo) {
    for (Products& category : record().InevtoryData)
        for (InventoryItems& loot : category.Items)
            if (loot.Id == iteminfo.Id()) {
                loot.GamePlay = true;
                SaveDatatoJSON();
            }
}

// The record of the very item that left goes: a held record with its id, else one lying in the
// world with it, else the category's last held record (a kind named without its copy number).
// Taking whichever record came last instead would leave the held items and their records apart.
void DataHandler::RemoveInventoryItem2(const ItemInfo& iteminfo) {
    Products* category = nullptr;
    for (Products& candidate : record().InevtoryData)
        if (candidate.NameCategory == iteminfo.Category() && !candidate.Items.empty()) {
            category = &candidate;
            break;
        }
    if (!category) return;
    auto& items = category->Items;
    const auto lastWhere = [&](auto&& wanted) {
        for (size_t i = items.size(); i-- > 0;)
            if (wanted(items[i])) return static_cast<int>(i);
        return -1;
    };
    int index =
        lastWhere([&](const InventoryItems& loot) { return loot.Id == iteminfo.Id() && !loot.GamePlay; });
    if (index < 0) index = lastWhere([&](const InventoryItems& loot) { return loot.Id == iteminfo.Id(); });
    if (index < 0)
        index = lastWhere([&](const InventoryItems& loot) {
            return !loot.GamePlay && KindOf(loot.Name) == KindOf(iteminfo.Name());
        });
    if (index >= 0) {
        const std::string name = items[static_cast<size_t>(index)].Name;
        // Only a duplicate's definition goes; a kind of the database stays whatever the category.
        if (duplicateOf_.erase(name) > 0)
            if (ItemDatabase* database = ItemDatabase::Instance())
                database->RemoveItemFromCategory(name, category->NameCategory);
        items.erase(items.begin() + index);
    }
    SaveDatatoJSON();
}
