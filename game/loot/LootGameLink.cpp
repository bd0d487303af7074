/*
 * Passes the items framework's calls on to the game's data handler, inventory screen, interface
 * and sounds. Where the handler is missing, a call does nothing or gives null, zero or false. The
 * state kept here joins two calls: AddInventoryItem2 notes what a pickup was recorded as and
 * whether it came from the running job, and the CheckTask that follows uses the note up.
 */
#include "game/loot/LootGameLink.h"

#include "framework/items/Item.h"
#include "framework/items/ItemInfo.h"
#include "game/loot/CarryState.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// A pickup of the running job's world content, which every acceptance of the job shows again.
bool InRunningJob(const platform::GameObject& pickup) {
    // A job counts as running only while LeveStart is set, and the pickup must sit somewhere below
    // that job's LevelObj.
    LevelManager* levels = LevelManager::instance;
    const LevelManager::Level* job = levels && levels->LeveStart ? levels->currentJob() : nullptr;
    return job && job->LevelObj && pickup.IsChildOf(job->LevelObj.get());
}
}  // namespace

// The note is copied and cleared before the check, so it serves one pickup: a second CheckTask
// without a new record passes null and false.
void LootGameLink::CheckTask(const ItemInfo& info) {
    const ItemInfo* recorded = lastRecorded_;
    const bool fromJob = lastFromJob_;
    lastRecorded_ = nullptr;
    lastFromJob_ = false;
    if (MyInventory::Instance) MyInventory::Instance->CheckTask(info, recorded, fromJob);
}

void LootGameLink::CreatePlayerPref(const ItemInfo& info, bool alreadyExist, int amount) {
    if (MyInventory::Instance) MyInventory::Instance->CreatePlayerPref(info, alreadyExist, amount);
}

LootGameLink::ItemInfo* LootGameLink::AddInventoryItem2(const ItemInfo& info, bool alreadyExist, int amount,
                                                        platform::Transform* position) {
    if (!DataHandler::Instance) return nullptr;
    ItemInfo* standsFor = DataHandler::Instance->AddInventoryItem2(info, alreadyExist, amount, position);
    // Back from the world: the record is the item's own definition's.
    lastRecorded_ = standsFor ? standsFor : &info;
    // An item put down and taken up again gives null above and does not count as the job's loot,
    // even when it lies inside the job's content.
    lastFromJob_ = standsFor != nullptr && position && InRunningJob(position->gameObject());
    return standsFor;
}

void LootGameLink::AddInventoryItem(const ItemInfo& info, bool alreadyExist, int amount,
                                    platform::Transform* position) {
    if (DataHandler::Instance) DataHandler::Instance->AddInventoryItem(info, alreadyExist, amount, position);
}

platform::Vector3 LootGameLink::GetItemPositon(const ItemInfo& info) {
    return DataHandler::Instance ? DataHandler::Instance->GetItemPositon(info) : platform::Vector3(0);
}

float LootGameLink::GetItemRotation(const ItemInfo& info) {
    return DataHandler::Instance ? DataHandler::Instance->GetItemRotation(info) : 0.f;
}

void LootGameLink::AddWeaponToInventory(const Item& weapon) {
    if (DataHandler::Instance) DataHandler::Instance->AddWeaponToInventory(weapon);
}

void LootGameLink::DropButton2(const std::shared_ptr<Item>& equipped) {
    if (MyInventory::Instance) MyInventory::Instance->DropButton2(equipped);
}

void LootGameLink::EquipFromGamePlay(const Item& weapon) {
    if (MyInventory::Instance) MyInventory::Instance->EquipFromGamePlay(weapon);
}

void LootGameLink::SetPickButtonVisible(bool visible) {
    if (MyUImanager::instance && MyUImanager::instance->PickButton)
        MyUImanager::instance->PickButton->SetActive(visible);
}

// Names are matched exactly; an unknown one plays nothing and leaves a warning in the log.
void LootGameLink::PlaySound(std::string_view name) {
    if (name == "pickitem")
        SoundManager::Play(&SoundManager::pickitem);
    else if (name == "doorwood")
        SoundManager::Play(&SoundManager::doorwood);
    else if (name == "doormetal")
        SoundManager::Play(&SoundManager::doormetal);
    else if (name == "itemdrop")
        SoundManager::Play(&SoundManager::itemdrop);
    else
        platform::Log::Warning("items: no interface sound named '{}'", name);
}

// Anything in both hands counts: no second thing is offered while one is carried.
bool LootGameLink::IsCarryingBox() {
    return CarryState::AnythingCarried();
}

// The same parent is searched by MyInventory::RemoveLooseCopies when a weapon is equipped.
platform::GameObject* LootGameLink::DroppedPickupsParent() {
    return DataHandler::Instance ? DataHandler::Instance->Pickups.get() : nullptr;
}

// A one-shot flag: MyInventory raises it just before a drop that should leave no pickup, and
// reading it lowers it, so the next drop makes its pickup as usual.
bool LootGameLink::TakeDropWithoutPickup() {
    MyGameManager* game = MyGameManager::instance;
    if (!game || !game->Drop) return false;
    game->Drop = false;
    return true;
}

void LootGameLink::SaveItemPositon(const ItemInfo& info, platform::GameObject& pickup) {
    if (DataHandler::Instance) DataHandler::Instance->SaveItemPositon(info, pickup);
}
