#include "game/loot/DataHandler.h"

#include "game/loot/SaveFile.h"
#include "game/loot/ShopWeapons.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/TypeRegistry.h"

using platform::Field;
using platform::FieldVisitor;

namespace {
const bool registered = platform::TypeRegistry::Add<DataHandler>()
                            .Method("SaveDatatoJSON", &DataHandler::SaveDatatoJSON)
                            .Method("LoadDataFromJSON", &DataHandler::LoadDataFromJSON)
                            .done();

float Yaw(const platform::Quaternion& rotation) {
    return platform::math::EulerAngles(rotation).y;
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
    Field(v, "alldata", alldata, platform::FieldKind::RunTime);
    Field(v, "Pickups", Pickups);
    Field(v, "OnSaveRecovered", OnSaveRecovered);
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
        if (shop) {
            ApplyWeaponsToShop(*shop);
            shop->LoadAllData();
        }
    } else {
        CreateNewGameWeapons(shop);
    }
    if (record().LevelInProgress) TakeBackUnfinishedJobItems();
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
    if (!SaveFile::Save(filePath, alldata, &error)) platform::Log::Error("Save failed: {}", error);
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
        platform::Log::Warning("{}", loadNotice);
        platform::CallArgument text;
        text.kind = platform::CallArgument::Kind::String;
        text.stringValue = loadNotice;
        OnSaveRecovered.Invoke(text);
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
// shop's end has no entry to update.
void DataHandler::ApplyWeaponsToShop(ShopWeapons& shop) const {
    const auto& weapons = alldata.front().WeaponData;
    const int count = std::min(static_cast<int>(weapons.size()), shop.WeaponCount());
    for (int i = 0; i < count; ++i) shop.ApplySavedWeapon(i, weapons[i].LockWeapon, weapons[i].GamePlay);
}

// The game was left during a job: the job's task items go back out of the record.
void DataHandler::TakeBackUnfinishedJobItems() {
    AllData& data = record();
    if (ShopWeapons* shop = FindShop()) {
        for (const std::string& name : data.ItemNames) shop->TakeBackJobItem(name);
    } else if (!data.ItemNames.empty()) {
        platform::Log::Warning("DataHandler: no shop in the scene; the unfinished job's items stay in the loot");
    }
    data.ItemNames.clear();
    data.LevelInProgress = false;
    SaveDatatoJSON();
}

ShopWeapons* DataHandler::FindShop() const {
    return platform::Engine::current().FindObjectOfType<ShopWeapons>(true);
}
