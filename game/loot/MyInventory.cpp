#include "game/loot/MyInventory.h"

#include <algorithm>
#include <cctype>

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "game/career/HouseManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/PopUpManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/LootGameLink.h"
#include "game/loot/MyItem.h"
#include "game/loot/ShippingTask.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/FullScreenUi.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Ref;
using Varnholt::Items::Item;
using Varnholt::Items::ItemContainerFlags;
using Varnholt::Items::ItemDatabase;
using Varnholt::Items::ItemInfo;

namespace {
const bool registered = platform::TypeRegistry::Add<MyInventory>()
                            .Method("OnInventory", &MyInventory::OnInventory)
                            .Method("OnShippingBin", &MyInventory::OnShippingBin)
                            .Method("CloseInventory", &MyInventory::CloseInventory)
                            .Method("ToggleInventory", &MyInventory::ToggleInventory)
                            .Method("SellItem", &MyInventory::SellItem)
                            .Method("DropItem", &MyInventory::DropItem)
                            .Method("OnButtonAgain", &MyInventory::OnButtonAgain)
                            .done();

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Show(const Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void SetFirstChildText(const Ref<platform::Button>& button, const std::string& text) {
    GameObject* child = button ? button->gameObject().GetChild(0) : nullptr;
    if (auto* widget = child ? child->GetComponent<platform::Text>() : nullptr) widget->text = text;
}

void SetText(const Ref<platform::Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

DataHandler* Data() {
    return DataHandler::Instance;
}

std::string KindOf(const std::string& name) {
    return DataHandler::Instance ? DataHandler::Instance->KindOf(name) : name;
}

void ClickSound() {
    SoundManager::Play(&SoundManager::buttonclick);
}

LevelManager::Level* RunningJob() {
    LevelManager* levels = LevelManager::instance;
    return levels && levels->LeveStart ? levels->currentJob() : nullptr;
}

// "Clock  $120 each": the kind, as a player reads it, and its unit price.
std::string RowName(const ItemInfo& info) {
    std::string name = KindOf(info.Name());
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "   <color=#A9B4C8>$" + std::to_string(info.Price) + " each</color>";
}

// Takes the first entry of the job's taken items that is of this kind; "" when there is none.
std::string TakeTakenName(std::vector<std::string>& names, const std::string& kind) {
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (KindOf(*it) != kind) continue;
        std::string name = *it;
        names.erase(it);
        return name;
    }
    return {};
}
}  // namespace

MyInventory::MyInventory() = default;
MyInventory::~MyInventory() = default;

void MyInventory::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "ItemTemplate", ItemTemplate);
    Field(v, "DropItemBtn", DropItemBtn);
    Field(v, "SellItemBtn", SellItemBtn);
    Field(v, "SellAll", SellAll);
    Field(v, "Deposit", Deposit);
    Field(v, "InventoryPanel", InventoryPanel);
    Field(v, "Inventorybtn", Inventorybtn);
    Field(v, "player", player);
    Field(v, "TextEmpty", TextEmpty);
    Field(v, "InventoryButton", InventoryButton);
    Field(v, "WeaponButton", WeaponButton);
    Field(v, "ShippingButton", ShippingButton);
    Field(v, "CloseButton", CloseButton);
    Field(v, "ShippingOn", ShippingOn);
    Field(v, "CompleteShipping", CompleteShipping);
    Field(v, "Toolsbtn", Toolsbtn);
}

void MyInventory::Awake() {
    Instance = this;
    link_ = std::make_unique<LootGameLink>();
    Varnholt::Items::ItemGameLink::Register(link_.get());
}

void MyInventory::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    Varnholt::Items::ItemGameLink::Register(nullptr);
}

void MyInventory::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::I)) ToggleInventory();
}

// The scene may leave `player` to the game manager's.
Varnholt::Player* MyInventory::ThePlayer() const {
    if (player) return player.get();
    return MyGameManager::instance ? MyGameManager::instance->player.get() : nullptr;
}

Varnholt::Items::Inventory* MyInventory::PlayerInventory() const {
    if (Varnholt::Player* owner = ThePlayer())
        if (Varnholt::Items::Inventory* own = owner->Inventory().get()) return own;
    return Varnholt::Items::Inventory::Instance.get();
}

// ---- The screen ---------------------------------------------------------------------------------

bool MyInventory::IsOpen() const {
    return InventoryPanel && InventoryPanel->activeSelf();
}

void MyInventory::ToggleInventory() {
    if (IsOpen()) {
        CloseInventory();
        return;
    }
    if (platform::FullScreenUi::anyOpen() || platform::Time::timeScale() == 0) return;
    OnInventory();
}

void MyInventory::OnInventory() {
    if (PopUpManager::instance) PopUpManager::instance->Hold(this);
    if (!ShippingOn) {
        SetActive(InventoryButton, true);
        SetActive(WeaponButton, true);
        SetActive(ShippingButton, false);
        Show(SellItemBtn, false);
        Show(SellAll, false);
    }
    if (Inventorybtn) Inventorybtn->onClick.Invoke();
    SetActive(InventoryPanel, true);
    Show(DropItemBtn, false);
    Show(Deposit, false);
    ClearRows();
    bool foundHeld = false;
    BuildRows(foundHeld);
    SetActive(TextEmpty, !foundHeld);
    ClickSound();
}

void MyInventory::OnShippingBin() {
    ShippingOn = true;
    SetActive(InventoryButton, false);
    SetActive(WeaponButton, false);
    SetActive(ShippingButton, true);
    Show(SellItemBtn, false);
    Show(SellAll, false);
    OnInventory();
}

void MyInventory::ClearRows() {
    for (const Ref<MyItem>& row : Items)
        if (row) platform::Engine::current().Destroy(&row->gameObject());
    Items.clear();
    SelectedItem = nullptr;
}

// One row per loot category of the save record, made of the held items its records stand for.
void MyInventory::BuildRows(bool& foundHeld) {
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    if (!ItemTemplate || !Data() || !inventory) return;
    for (const DataHandler::Products& category : Data()->record().InevtoryData) {
        GameObject* made = platform::ObjectCloner::Clone(ItemTemplate->gameObject());
        // Named after its kind, so that scripts and tests find it.
        made->SetName(ItemTemplate->gameObject().name() + "-" + category.NameCategory);
        MyItem* row = made->GetComponent<MyItem>();
        for (const DataHandler::InventoryItems& loot : category.Items) {
            if (loot.GamePlay) continue;
            const ItemInfo* definition = ItemDatabase::GetItemByName(loot.Name);
            if (!definition) continue;
            // A kind drawn without an icon keeps the template's mark.
            if (row->PImage && definition->Icon()) row->PImage->sprite.CopyFrom(definition->Icon());
            Varnholt::Items::ItemSlot* slot = inventory->GetItemSlot(*definition);
            if (!slot || !slot->Item()) continue;
            // Each held item counts once, whichever records point at it.
            if (std::find(row->item.begin(), row->item.end(), slot->Item()) != row->item.end()) continue;
            row->info = definition;
            row->item.push_back(slot->Item());
            foundHeld = true;
        }
        if (row->item.empty()) {
            platform::Engine::current().Destroy(made);
            continue;
        }
        if (row->PImage) row->PImage->SetEnabled(true);
        row->Quantity = static_cast<int>(row->item.size());
        SetText(row->ItemQuantity, std::to_string(row->Quantity) + "x");
        SetText(row->Ptext, RowName(*row->info));
        if (auto* button = made->GetComponent<platform::Button>())
            button->onClick.AddListener([self = Ref<MyInventory>(this), entry = Ref<MyItem>(row)] {
                if (self && entry) self->SelectItem(*entry);
            });
        made->SetActive(true);
        Items.emplace_back(row);
    }
}

void MyInventory::SelectItem(MyItem& row) {
    SelectedItem = &row;
    MarkSelected();
    const ItemInfo* definition = row.info;
    if (!ShippingOn) {
        Show(DropItemBtn, true);
    } else if (RunningJob() && definition && definition->DepositItem()) {
        Show(Deposit, true);
        Show(SellAll, false);
        Show(SellItemBtn, false);
        SetFirstChildText(Deposit, KindOf(definition->Name()) + "<color=#35FF00>(" +
                                       std::to_string(definition->Price) + "$)</color>");
    } else {
        Show(SellItemBtn, true);
        SetFirstChildText(SellItemBtn, "$" + std::to_string(definition ? definition->Price : 0));
        Show(SellAll, true);
        Show(Deposit, false);
    }
    ClickSound();
}

// The chosen row is lit; the others keep the template's colour.
void MyInventory::MarkSelected() {
    const platform::Color normal = ItemTemplate && ItemTemplate->GetComponent<platform::Image>()
                                       ? ItemTemplate->GetComponent<platform::Image>()->color
                                       : platform::Color{0.13f, 0.17f, 0.25f, 1.f};
    const platform::Color lit{0.2f, 0.33f, 0.55f, 1.f};
    for (const Ref<MyItem>& each : Items)
        if (auto* image = each ? each->GetComponent<platform::Image>() : nullptr)
            image->color = each == SelectedItem ? lit : normal;
}

void MyInventory::RemoveRow(MyItem& row) {
    Items.erase(
        std::remove_if(Items.begin(), Items.end(), [&](const Ref<MyItem>& r) { return r.get() == &row; }),
        Items.end());
    if (SelectedItem.get() == &row) SelectedItem = nullptr;
    platform::Engine::current().Destroy(&row.gameObject());
}

// Units leave from the end of the row, and leave its list with them: a unit sold or dropped once
// is never counted again by a later sell-all.
void MyInventory::SellItem(bool allItem) {
    MyItem* row = SelectedItem.get();
    if (!row || row->item.empty()) return;
    if (allItem && row->item.size() > 1) {
        int total = 0;
        while (!row->item.empty()) {
            const std::shared_ptr<Item> unit = row->item.back();
            row->item.pop_back();
            total += SellUnit(*unit);
        }
        row->Quantity = 0;
        SetText(row->ItemQuantity, "0x");
        RemoveRow(*row);
        Pay(total, 0);
    } else {
        const std::shared_ptr<Item> unit = row->item.back();
        row->item.pop_back();
        row->Quantity = static_cast<int>(row->item.size());
        const ItemInfo* definition = unit->Info();
        Pay(definition ? definition->Price : 0, 0);
        SellUnit(*unit);
        if (row->Quantity > 0) {
            SetText(row->ItemQuantity, std::to_string(row->Quantity) + "x");
            Show(Deposit, false);
            ClickSound();
            return;
        }
        SetText(row->ItemQuantity, "0x");
        RemoveRow(*row);
    }
    Show(SellAll, false);
    Show(SellItemBtn, false);
    Show(Deposit, false);
    ClickSound();
}

int MyInventory::SellUnit(const Item& unit) {
    const ItemInfo* definition = unit.Info();
    if (!definition) return 0;
    if (LevelManager::Level* job = RunningJob()) {
        for (const LevelManager::LevelTask& task : job->LevelTask)
            if (task.ShhipingTask && TaskItemName(task) == KindOf(definition->Name())) CheckTask(*definition);
    }
    const std::string name = unit.Name();
    if (Varnholt::Items::Inventory* inventory = PlayerInventory())
        inventory->RemoveItemsWithName(name, 1, ItemContainerFlags::MyCategory);
    if (Data()) Data()->RemoveInventoryItem2(*definition);
    return definition->Price;
}

void MyInventory::DropItem() {
    MyItem* row = SelectedItem.get();
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    if (!row || row->item.empty() || !inventory) return;
    const std::shared_ptr<Item> unit = row->item.back();
    Varnholt::Items::ItemSlot* slot = inventory->GetItemSlot(unit);
    // A refused drop (too soon after the last, say) leaves the unit where it is, and its record.
    // The tryer empties the slot: it is handed a handle of its own, not the slot's.
    Varnholt::Player* owner = ThePlayer();
    if (!slot || !owner || !owner->DropItem.Try(std::shared_ptr<Item>(slot->Item()))) {
        ClickSound();
        return;
    }
    row->item.pop_back();
    row->Quantity = static_cast<int>(row->item.size());
    // The dropped unit's own definition: the row's may be another copy of the kind.
    if (const ItemInfo* definition = unit->Info()) RemovePlayerPref(*definition, true);
    SoundManager::Play(&SoundManager::itemdrop);
    if (row->Quantity == 0) {
        SetText(row->ItemQuantity, "0");
        RemoveRow(*row);
        Show(DropItemBtn, false);
    } else {
        SetText(row->ItemQuantity, std::to_string(row->Quantity));
    }
    ClickSound();
}

void MyInventory::OnButtonAgain() {
    if (DropItemBtn) DropItemBtn->interactable = true;
}

void MyInventory::CloseInventory() {
    ShippingOn = false;
    if (PopUpManager::instance) PopUpManager::instance->Release(this);
    SetActive(InventoryPanel, false);
    ClearRows();
    if (CompleteShipping) {
        CompleteShipping = false;
        if (RunningJob()) {
            SettleShipping();
            return;
        }
    }
    ClickSound();
}

// The delivery made at the bin completes the job's first shipping task and ends the job.
void MyInventory::SettleShipping() {
    LevelManager::Level* job = RunningJob();
    // Every door of the house closes and locks behind the finished job.
    if (auto* house = job->House ? job->House->GetComponent<HouseManager>() : nullptr) {
        house->UnlockAllHouse(true, false);
        if (GameObject* interior = house->HouseInterior()) interior->SetActive(false);
    }
    auto task = std::find_if(job->LevelTask.begin(), job->LevelTask.end(),
                             [](const LevelManager::LevelTask& t) { return t.ShhipingTask; });
    if (task == job->LevelTask.end()) {
        ClickSound();
        return;
    }
    task->Complete = true;
    if (task->TaskItem)
        if (GameObject* target = ShippingTarget(*task->TaskItem)) target->SetActive(false);
    LevelManager::TickOff(*task, false);
    Pay(task->TaskCash, task->TaskXp);
    LevelManager::instance->CheckAllTaskComplete();
    if (MyGameManager::instance) MyGameManager::instance->QueueJobComplete();
}

void MyInventory::Pay(int cash, int xp) {
    if (!MyGameManager::instance) {
        platform::Log::Error("MyInventory: no MyGameManager; {} cash not paid", cash);
        return;
    }
    MyGameManager::instance->AddXpAndCash(cash, xp, true);
    MyGameManager::instance->UpdateCashAndXp();
}

// ---- Tasks --------------------------------------------------------------------------------------

std::string MyInventory::TaskItemName(const LevelManager::LevelTask& task) {
    if (!task.TaskItem) return {};
    const auto* pickup = task.TaskItem->GetComponent<Varnholt::Items::ItemPickup>();
    return pickup ? pickup->ItemName() : std::string();
}

void MyInventory::CheckTask(const ItemInfo& definition, const ItemInfo* takenAs) {
    LevelManager::Level* job = RunningJob();
    if (!job) return;
    const ItemInfo& recorded = takenAs ? *takenAs : definition;
    for (LevelManager::LevelTask& task : job->LevelTask) {
        const std::string asked = TaskItemName(task);
        if (asked.empty()) continue;
        if (!task.ShhipingTask && asked == definition.Name() && !task.Complete) {
            CompleteItemTask(task, recorded);
            return;
        }
        if (!task.ShhipingTask || asked != KindOf(definition.Name())) continue;
        // Only a delivery at the bin settles the shipment; taking the goods is remembered, so
        // that they go back if the job is not finished.
        DataHandler::AllData* data = Data() ? &Data()->record() : nullptr;
        if (ShippingOn) {
            CompleteShipping = true;
            if (data) TakeTakenName(data->ItemNames, KindOf(definition.Name()));
        } else if (Data()) {
            Data()->AddLevelPickable(recorded);
        }
        if (Data()) Data()->SaveDatatoJSON();
        LevelManager::instance->CheckAllTaskComplete();
        return;
    }
}

// Recorded as taken in this job and saved at once: a game closed before the tick-off ends would
// otherwise keep the task item after the job is taken back.
bool MyInventory::CompleteItemTask(LevelManager::LevelTask& task, const ItemInfo& takenAs) {
    task.Complete = true;
    if (Data()) {
        Data()->AddLevelPickable(takenAs);
        Data()->SaveDatatoJSON();
    }
    LevelManager::TickOff(task);
    Pay(task.TaskCash, task.TaskXp);
    LevelManager::instance->CheckAllTaskComplete();
    return true;
}

void MyInventory::CreatePlayerPref(const ItemInfo& definition, bool AlreadyExist, int amount) {
    const std::string& category = definition.Category();
    if (category == "clock" || category == "printer") {
        // No place was given: the item is in the player's hands, so it is recorded where the player
        // stands, which is where it reappears should the game end before a drop records its own.
        if (Data())
            Data()->AddInventoryItem(definition, AlreadyExist, amount,
                                     ThePlayer() ? &ThePlayer()->transform() : nullptr);
    } else if (category == "Melee Weapon") {
        if (Data()) Data()->AddWeapon(definition.Name());
    }
}

void MyInventory::RemovePlayerPref(const ItemInfo& definition, bool mycategory) {
    if (mycategory && Data()) Data()->RemoveInventoryItem(definition);
}

// ---- The job's needs ----------------------------------------------------------------------------

void MyInventory::AlreadyLaptopOn() {
    if (!toldLaptop_)
        platform::Log::Warning("MyInventory: the laptop's placement is not built yet; it is not shown");
    toldLaptop_ = true;
}

void MyInventory::UnlockStartingWeapon(GameObject& weaponPickup) {
    const auto* pickup = weaponPickup.GetComponent<Varnholt::Items::ItemPickup>();
    if (pickup && Data()) Data()->AddWeapon(pickup->ItemName());
}

void MyInventory::SaveWeaponPositon(GameObject& weaponPickup) {
    const auto* pickup = weaponPickup.GetComponent<Varnholt::Items::ItemPickup>();
    const ItemInfo* definition = pickup ? ItemDatabase::GetItemByName(pickup->ItemName()) : nullptr;
    if (definition && Data()) Data()->SaveWeaponPositon(*definition, weaponPickup);
}

// The item this task took in this job goes back out of the loot: the copy recorded for it when
// there is one. A task item not recorded as taken (never picked up) takes nothing.
void MyInventory::TakeBackTaskItem(GameObject& taskItem) {
    const auto* pickup = taskItem.GetComponent<Varnholt::Items::ItemPickup>();
    if (!pickup || !Data()) return;
    const std::string name = TakeTakenName(Data()->record().ItemNames, pickup->ItemName());
    if (name.empty()) return;
    const ItemInfo* definition = ItemDatabase::GetItemByName(name);
    if (!definition) return;
    if (Varnholt::Items::Inventory* inventory = PlayerInventory())
        inventory->RemoveItemsWithName(name, 1, ItemContainerFlags::MyCategory);
    Data()->RemoveInventoryItem2(*definition);
}

GameObject* MyInventory::ShippingTarget(GameObject& taskItem) const {
    const auto* shipping = taskItem.GetComponent<ShippingTask>();
    return shipping ? shipping->ShippingTarget.get() : nullptr;
}
