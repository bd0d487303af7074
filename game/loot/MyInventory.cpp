/*
 * Runs the loot screen, its shop face and the shipping bin, and carries out selling, dropping,
 * buying, equipping and the task checks tied to them. Opening rebuilds the rows from the save
 * record and the player's inventory; the selected row then feeds the sell and drop paths, which
 * keep row, inventory and record in step. ShippingOn marks a visit made at the bin, and
 * CompleteShipping carries a delivery from CheckTask to CloseInventory, where the job is settled.
 * Awake has to run first, because it sets Instance and registers the links through which the
 * frameworks call in.
 */
#include "game/loot/MyInventory.h"

#include <algorithm>
#include <cctype>

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "game/career/CashReward.h"
#include "game/career/HouseManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/career/PopUpManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/CarryState.h"
#include "game/loot/DataHandler.h"
#include "game/loot/LootGameLink.h"
#include "game/loot/LootWorldLink.h"
#include "game/loot/MyItem.h"
#include "game/loot/ShippingTask.h"
#include "game/loot/WeaPonItem.h"
#include "game/loot/WeaponTutorail.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/FullScreenUi.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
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
// The strings are the names the methods are looked up by, so they must stay when a method is
// renamed. Shop actions are bound to their Of variants, which take a GameObject and find the
// WeaPonItem on it.
const bool registered = platform::TypeRegistry::Add<MyInventory>()
                            .Method("OnInventory", &MyInventory::OnInventory)
                            .Method("OnShippingBin", &MyInventory::OnShippingBin)
                            .Method("CloseInventory", &MyInventory::CloseInventory)
                            .Method("ToggleInventory", &MyInventory::ToggleInventory)
                            .Method("SellItem", &MyInventory::SellItem)
                            .Method("DropItem", &MyInventory::DropItem)
                            .Method("OnButtonAgain", &MyInventory::OnButtonAgain)
                            .Method("ShowLoot", &MyInventory::ShowLoot)
                            .Method("ShowWeapons", &MyInventory::ShowWeapons)
                            .Method("OnTools", &MyInventory::OnTools)
                            .Method("OpenShop", &MyInventory::OpenShop)
                            .Method("PurchaseWeapon", &MyInventory::PurchaseWeaponOf)
                            .Method("PurchaseLaptop", &MyInventory::PurchaseLaptopOf)
                            .Method("PlaceLaptop", &MyInventory::PlaceLaptopOf)
                            .Method("DropLaptop", &MyInventory::DropLaptop)
                            .Method("SetBool", &MyInventory::SetBool)
                            .Method("AlreadyLaptopOn", &MyInventory::AlreadyLaptopOn)
                            .Method("EquipButton", &MyInventory::EquipButtonOf)
                            .Method("DropButton", &MyInventory::DropButtonOf)
                            .Method("UnEQuip", &MyInventory::UnEQuipOf)
                            .Method("UnEQuip2", &MyInventory::UnEQuip2)
                            .Method("AddWeaponInPayer", &MyInventory::AddWeaponInPayer)
                            .Method("TakeTopUp", &MyInventory::TakeTopUp)
                            .Method("CloseNotEnoughCash", &MyInventory::CloseNotEnoughCash)
                            .done();

// Scene references may be left unset; these small helpers take that test off their callers.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Show(const Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// The label is expected on the button's first child, so the order of children in the scene
// matters.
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

// Without a data handler a name counts as its own kind, so comparisons still work for plain names.
std::string KindOf(const std::string& name) {
    return DataHandler::Instance ? DataHandler::Instance->KindOf(name) : name;
}

void ClickSound() {
    SoundManager::Play(&SoundManager::buttonclick);
}

// A non-null result also proves that LevelManager::instance is set; callers use the instance
// without a further test on that ground.
LevelManager::Level* RunningJob() {
    LevelManager* levels = LevelManager::instance;
    return levels && levels->LeveStart ? levels->currentJob() : nullptr;
}

// "Clock  $120 each": the kind, as a player reads it, and its unit price.
std::string RowName(const ItemInfo& info) {
    std::string name = KindOf(info.Name());
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "   <color=#A9B4C8>$" + std::to_string(info.Price) + " each</color>";
}

// Takes the first entry of the job's taken items that is of this kind; "" when there is none.
std::string TakeTakenName(std::vector<std::string>& names, const std::string& kind) {
    // Only the list's entries are turned into kinds; the caller's argument is compared as given.
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (KindOf(*it) != kind) continue;
        // Copied before the erase, which destroys the string the iterator points at.
        std::string name = *it;
        names.erase(it);
        return name;
    }
    return {};
}
}  // namespace

// Defined here, where both link types are complete, so that their owning pointers can delete them.
MyInventory::MyInventory() = default;
MyInventory::~MyInventory() = default;

// ShippingOn and CompleteShipping change at run time, yet they are reflected too, so stored data
// can set their starting values.
void MyInventory::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "ItemTemplate", ItemTemplate);
    Field(v, "DropItemBtn", DropItemBtn);
    Field(v, "SellItemBtn", SellItemBtn);
    Field(v, "SellAll", SellAll);
    Field(v, "Deposit", Deposit);
    Field(v, "InventoryPanel", InventoryPanel);
    Field(v, "Inventorybtn", Inventorybtn);
    Field(v, "NotEnoughCash", NotEnoughCash);
    Field(v, "RvValue", RvValue);
    Field(v, "player", player);
    Field(v, "AllWeapons", AllWeapons);
    Field(v, "TextEmpty", TextEmpty);
    Field(v, "InventoryButton", InventoryButton);
    Field(v, "WeaponButton", WeaponButton);
    Field(v, "ShippingButton", ShippingButton);
    Field(v, "CloseButton", CloseButton);
    Field(v, "ShippingOn", ShippingOn);
    Field(v, "CompleteShipping", CompleteShipping);
    Field(v, "HoverSprite", HoverSprite);
    Field(v, "simplesprite", simplesprite);
    Field(v, "DeductionAnimation", DeductionAnimation);
    Field(v, "LapTop", LapTop);
    Field(v, "GameLaptop", GameLaptop);
    Field(v, "InventoryLaptop", InventoryLaptop);
    Field(v, "LaptopLocation", LaptopLocation);
    Field(v, "Toolsbtn", Toolsbtn);
    Field(v, "Hand", Hand);
    Field(v, "Arms", Arms);
    Field(v, "Btn", Btn);
    Field(v, "LaptopDropbtn", LaptopDropbtn);
    Field(v, "WeaponsFace", WeaponsFace);
    Field(v, "LootFace", LootFace);
}

// The frameworks are handed plain pointers to links owned by this object, which is why OnDestroy
// has to take them back.
void MyInventory::Awake() {
    Instance = this;
    link_ = std::make_unique<LootGameLink>();
    Varnholt::Items::ItemGameLink::Register(link_.get());
    worldLink_ = std::make_unique<LootWorldLink>();
    Varnholt::Surfaces::WorldGameLink::Register(worldLink_.get());
    HookTabs();
}

void MyInventory::OnDestroy() {
    // When a newer screen has taken over Instance, it has registered its own links as well; the
    // older one must leave those alone.
    if (Instance != this) return;
    Instance = nullptr;
    Varnholt::Items::ItemGameLink::Register(nullptr);
    // The world link is withdrawn only if it is still this one, so a link registered by someone
    // else in the meantime stays.
    if (Varnholt::Surfaces::WorldGameLink::Get() == worldLink_.get()) Varnholt::Surfaces::WorldGameLink::Register(nullptr);
}

void MyInventory::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::I)) ToggleInventory();
}

// The scene may leave `player` to the game manager's.
Varnholt::Player* MyInventory::ThePlayer() const {
    if (player) return player.get();
    return MyGameManager::instance ? MyGameManager::instance->player.get() : nullptr;
}

// The player's own inventory is preferred to the shared instance. The result may still be null,
// and callers test for it.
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
    // Closing is tried first and is not refused; the conditions below hold back opening only,
    // while another full-screen view is up or the game is frozen.
    if (IsOpen()) {
        CloseInventory();
        return;
    }
    if (platform::FullScreenUi::anyOpen() || platform::Time::timeScale() == 0) return;
    OnInventory();
}

void MyInventory::OnInventory() {
    // Pop-ups are held under this object's pointer until CloseInventory releases them with the
    // same one.
    if (PopUpManager::instance) PopUpManager::instance->Hold(this);
    WeaponTutorail* tutorial = WeaponTutorail::instance;
    const bool tutorialRuns = tutorial && tutorial->RunWeaponTutorail;
    // The tutorial leaves one way on: the first entry's buttons work, the others do not, and the
    // close button is gone. Equipping a weapon leads to EndTutorial, which opens everything again.
    if (tutorialRuns) {
        SetActive(tutorial->BG, false);
        SetActive(tutorial->HandTutorail, false);
        SetActive(tutorial->Hand2, true);
        SetActive(CloseButton, false);
        for (size_t i = 0; i < AllWeapons.size(); ++i)
            if (AllWeapons[i]) AllWeapons[i]->SetButtonsInteractable(i == 0, i == 0);
    }
    // No weapon is sold before the laptop stands at home.
    if (Data() && Data()->record().PlaceLaptop)
        for (const Ref<WeaPonItem>& entry : AllWeapons)
            if (entry && entry->Lock) entry->Lock->interactable = false;
    // At the bin OnShippingBin has already set these controls, so they are set here for an
    // ordinary visit alone.
    if (!ShippingOn) {
        SetActive(InventoryButton, true);
        SetActive(WeaponButton, true);
        SetActive(ShippingButton, false);
        Show(SellItemBtn, false);
        Show(SellAll, false);
    }
    // Listeners of this button run however the screen was opened, by key, from the shop or at the
    // bin.
    if (Inventorybtn) Inventorybtn->onClick.Invoke();
    SetActive(InventoryPanel, true);
    Show(DropItemBtn, false);
    Show(Deposit, false);
    // Opening an open screen is allowed: the former rows go first, so none appears twice.
    ClearRows();
    // BuildRows only ever raises this flag, so it has to start lowered.
    bool foundHeld = false;
    BuildRows(foundHeld);
    RefreshEntries();
    SetActive(TextEmpty, !foundHeld);
    ClickSound();
}

void MyInventory::OnShippingBin() {
    // Set before OnInventory, which would otherwise bring back the ordinary tabs and hide the
    // shipping one.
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
    // The selected row has just been destroyed; the sell and drop paths take a null selection as
    // nothing to do.
    SelectedItem = nullptr;
}

// One row per loot category of the save record, made of the held items its records stand for.
void MyInventory::BuildRows(bool& foundHeld) {
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    // All three are needed: the template to copy, the record for the categories and the inventory
    // for what is really held. Without one of them the screen simply shows its empty text.
    if (!ItemTemplate || !Data() || !inventory) return;
    for (const DataHandler::Products& category : Data()->record().InevtoryData) {
        // The copy is made before it is known whether the category holds anything, because the
        // units are gathered in the copy's own list.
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
            // The record only proposes an item; the slot proves it is held. Three records that
            // lead to slots A, A and B make a row of two units, shown as "2x".
            Varnholt::Items::ItemSlot* slot = inventory->GetItemSlot(*definition);
            if (!slot || !slot->Item()) continue;
            // Each held item counts once, whichever records point at it.
            if (std::find(row->item.begin(), row->item.end(), slot->Item()) != row->item.end()) continue;
            // The last held definition gives the row its name and shown price. Units of one kind
            // may have different definitions, and a sale still pays by the unit's own.
            row->info = definition;
            row->item.push_back(slot->Item());
            foundHeld = true;
        }
        // A category with no held item leaves no row, so the copy made for it is destroyed.
        if (row->item.empty()) {
            platform::Engine::current().Destroy(made);
            continue;
        }
        if (row->PImage) row->PImage->SetEnabled(true);
        row->Quantity = static_cast<int>(row->item.size());
        SetText(row->ItemQuantity, std::to_string(row->Quantity) + "x");
        SetText(row->Ptext, RowName(*row->info));
        // The listener keeps references that can be tested, not bare pointers, so a press that
        // arrives after the row or the screen has gone does nothing.
        if (auto* button = made->GetComponent<platform::Button>())
            button->onClick.AddListener([self = Ref<MyInventory>(this), entry = Ref<MyItem>(row)] {
                if (self && entry) self->SelectItem(*entry);
            });
        // Shown last, once icon, count and name are in place.
        made->SetActive(true);
        Items.emplace_back(row);
    }
}

// Offers what fits the visit: drop on an ordinary one, deposit alone at the bin for deposit goods
// during a job, and sell or sell-all for everything else at the bin.
void MyInventory::SelectItem(MyItem& row) {
    SelectedItem = &row;
    MarkSelected();
    const ItemInfo* definition = row.info;
    if (!ShippingOn) {
        Show(DropItemBtn, true);
    } else if (RunningJob() && definition && definition->DepositItem()) {
        Show(SellAll, false);
        Show(SellItemBtn, false);
        // Goods a job ships are taken only once its house is done: taken early, they would end
        // the job with its other tasks open. The button stays, greyed, and says why.
        const bool early = ShipmentBeforeTheHouse(*definition);
        Show(Deposit, true);
        if (Deposit) Deposit->interactable = !early;
        // A kind "clock" at a price of 120 reads clock(120$), with the price in green; too early,
        // the button carries the reason instead.
        SetFirstChildText(Deposit, early ? std::string(kShipAfterTheHouse)
                                         : KindOf(definition->Name()) + "<color=#35FF00>(" +
                                               std::to_string(definition->Price) + "$)</color>");
    } else {
        Show(SellItemBtn, true);
        // A row without a definition shows a price of $0, which agrees with what a unit without a
        // definition pays.
        SetFirstChildText(SellItemBtn, "$" + std::to_string(definition ? definition->Price : 0));
        Show(SellAll, true);
        Show(Deposit, false);
    }
    ClickSound();
}

// The chosen row is lit; the others keep the template's colour.
void MyInventory::MarkSelected() {
    // Read from the template and not from a row, whose colour may already be the lit one.
    const platform::Color normal = ItemTemplate && ItemTemplate->GetComponent<platform::Image>()
                                       ? ItemTemplate->GetComponent<platform::Image>()->color
                                       : platform::Color{0.13f, 0.17f, 0.25f, 1.f};
    const platform::Color lit{0.2f, 0.33f, 0.55f, 1.f};
    for (const Ref<MyItem>& each : Items)
        if (auto* image = each ? each->GetComponent<platform::Image>() : nullptr)
            image->color = each == SelectedItem ? lit : normal;
}

// The row must not be used after this call, so callers write its last text before it. The
// selection is cleared only if it was this row.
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
    // With a single unit left, sell-all takes the branch for one unit, which also ends with the
    // row removed.
    if (allItem && row->item.size() > 1) {
        int total = 0;
        // The prices are added up and paid in one award: units at 120, 120 and 90 give a single
        // payment of 330.
        while (!row->item.empty()) {
            // A handle of its own keeps the unit alive while SellUnit takes it out of the
            // inventory.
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
        // Paid here from the definition, so the price SellUnit returns is left unused; paying both
        // would count the unit twice.
        Pay(definition ? definition->Price : 0, 0);
        SellUnit(*unit);
        // With units left the row stays selected and the sell buttons stay up, so the next press
        // sells another.
        if (row->Quantity > 0) {
            SetText(row->ItemQuantity, std::to_string(row->Quantity) + "x");
            Show(Deposit, false);
            ClickSound();
            return;
        }
        SetText(row->ItemQuantity, "0x");
        RemoveRow(*row);
    }
    // Nothing is selected any more, so the buttons that act on a selection go away.
    Show(SellAll, false);
    Show(SellItemBtn, false);
    Show(Deposit, false);
    ClickSound();
}

int MyInventory::SellUnit(const Item& unit) {
    const ItemInfo* definition = unit.Info();
    // Without a definition there is neither a price nor a record to remove, and the unit leaves
    // only the row's list.
    if (!definition) return 0;
    // The task check comes before the removal. At the bin it may raise CompleteShipping; the job
    // itself is settled when the screen closes.
    if (LevelManager::Level* job = RunningJob()) {
        for (const LevelManager::LevelTask& task : job->LevelTask)
            if (task.ShhipingTask && TaskItemName(task) == KindOf(definition->Name())) CheckTask(*definition);
    }
    // Removal goes by name, one unit, from the MyCategory container alone, so a holstered item of
    // the same name is not touched.
    const std::string name = unit.Name();
    if (Varnholt::Items::Inventory* inventory = PlayerInventory())
        inventory->RemoveItemsWithName(name, 1, ItemContainerFlags::MyCategory);
    // Sales and take-backs use RemoveInventoryItem2; a drop goes through RemovePlayerPref to
    // RemoveInventoryItem instead, so the two ways out of the loot are recorded by different
    // calls.
    if (Data()) Data()->RemoveInventoryItem2(*definition);
    return definition->Price;
}

void MyInventory::DropItem() {
    MyItem* row = SelectedItem.get();
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    if (!row || row->item.empty() || !inventory) return;
    // The handle keeps the unit readable after the drop has emptied its slot; its definition is
    // needed for the record below.
    const std::shared_ptr<Item> unit = row->item.back();
    Varnholt::Items::ItemSlot* slot = inventory->GetItemSlot(unit);
    // A refused drop (too soon after the last, say) leaves the unit where it is, and its record.
    // The tryer empties the slot: it is handed a handle of its own, not the slot's.
    Varnholt::Player* owner = ThePlayer();
    if (!slot || !owner || !owner->DropItem.Try(std::shared_ptr<Item>(slot->Item()))) {
        ClickSound();
        return;
    }
    // Row and record change only after the drop was accepted, so a refusal needs nothing undone.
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
    // Lowered before anything else: from here on CheckTask treats goods as taken again, not as
    // delivered.
    ShippingOn = false;
    if (PopUpManager::instance) PopUpManager::instance->Release(this);
    SetActive(InventoryPanel, false);
    // The shop face has a canvas of its own: it goes with the screen.
    SetActive(WeaponsFace, false);
    SetActive(NotEnoughCash, false);
    ClearRows();
    if (CompleteShipping) {
        // Lowered before settling, so one delivery is settled once, and a delivery whose job is no
        // longer running is forgotten.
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
    // Not tested here, because CloseInventory calls this only after finding a running job.
    LevelManager::Level* job = RunningJob();
    // Every door of the house closes and locks behind the finished job.
    if (auto* house = job->House ? job->House->GetComponent<HouseManager>() : nullptr) {
        house->UnlockAllHouse(true, false);
        if (GameObject* interior = house->HouseInterior()) interior->SetActive(false);
    }
    auto task = std::find_if(job->LevelTask.begin(), job->LevelTask.end(),
                             [](const LevelManager::LevelTask& t) { return t.ShhipingTask && !t.Complete; });
    // With no open shipping task there is nothing to tick off or pay; the visit ends with the
    // usual click.
    if (task == job->LevelTask.end()) {
        ClickSound();
        return;
    }
    task->Complete = true;
    if (task->TaskItem)
        if (GameObject* target = ShippingTarget(*task->TaskItem)) target->SetActive(false);
    LevelManager::TickOff(*task, false);
    Pay(task->TaskCash, task->TaskXp);
    // The order matters: Complete is already set when the tasks are checked, and yesallcomplete is
    // read only after that check.
    LevelManager::instance->CheckAllTaskComplete();
    // A job with a shipment still open goes on.
    if (LevelManager::instance->yesallcomplete && MyGameManager::instance) MyGameManager::instance->QueueJobComplete();
}

bool MyInventory::ShipmentBeforeTheHouse(const ItemInfo& definition) {
    LevelManager::Level* job = RunningJob();
    // A running job implies a level manager, so the instance can be used directly in the second
    // half of the test.
    if (!job || LevelManager::instance->HouseTasksDone()) return false;
    // True only for a kind that an open shipping task of the job asks for; other deposit goods can
    // be handed in at once.
    const std::string kind = KindOf(definition.Name());
    return std::any_of(job->LevelTask.begin(), job->LevelTask.end(), [&](const LevelManager::LevelTask& task) {
        return task.ShhipingTask && !task.Complete && TaskItemName(task) == kind;
    });
}

void MyInventory::Pay(int cash, int xp) {
    if (!MyGameManager::instance) {
        platform::Log::Error("MyInventory: no MyGameManager; {} cash not paid", cash);
        return;
    }
    // Cash and experience are added first and the counters refreshed afterwards, so the display
    // shows the new sums.
    MyGameManager::instance->AddXpAndCash(cash, xp, true);
    MyGameManager::instance->UpdateCashAndXp();
}

// ---- Tasks --------------------------------------------------------------------------------------

std::string MyInventory::TaskItemName(const LevelManager::LevelTask& task) {
    // An empty name stands for a task without a usable pickup; CheckTask passes over such tasks.
    if (!task.TaskItem) return {};
    const auto* pickup = task.TaskItem->GetComponent<Varnholt::Items::ItemPickup>();
    return pickup ? pickup->ItemName() : std::string();
}

// Handles the first task that fits and returns, so one item serves one task. An ordinary task asks
// for the exact name, a shipping task for the kind: a shipping task for "clock" takes an item of
// another name whose KindOf is "clock", an ordinary one does not.
void MyInventory::CheckTask(const ItemInfo& definition, const ItemInfo* takenAs, bool fromTheJob) {
    LevelManager::Level* job = RunningJob();
    if (!job) return;
    // The recorded definition may be another copy of the kind. It is the one to remember, because
    // a take-back removes by that name.
    const ItemInfo& recorded = takenAs ? *takenAs : definition;
    for (LevelManager::LevelTask& task : job->LevelTask) {
        const std::string asked = TaskItemName(task);
        if (asked.empty()) continue;
        if (!task.ShhipingTask && asked == definition.Name() && !task.Complete) {
            CompleteItemTask(task, recorded);
            return;
        }
        // An ordinary task that is complete or has another name falls through to the next one
        // here, as does a shipping task for another kind.
        if (!task.ShhipingTask || asked != KindOf(definition.Name())) continue;
        // Only a delivery at the bin settles the shipment; taking the goods is remembered, so
        // that they go back if the job is not finished.
        DataHandler::AllData* data = Data() ? &Data()->record() : nullptr;
        if (ShippingOn) {
            // Goods sold before the house is done settle nothing (the deposit is not offered then).
            if (LevelManager::instance->HouseTasksDone()) {
                // Only noted for now: the tick-off and the payment wait until the player closes
                // the screen.
                CompleteShipping = true;
                // The delivered goods leave the job's taken list, so that a later take-back does
                // not look for them among the loot.
                if (data) TakeTakenName(data->ItemNames, KindOf(definition.Name()));
            }
        } else if (Data()) {
            Data()->AddLevelPickable(recorded);
        }
        if (Data()) Data()->SaveDatatoJSON();
        LevelManager::instance->CheckAllTaskComplete();
        return;
    }
    // A house's loot of no task (its television) is shown again on every acceptance of the job:
    // kept after a job left unfinished, it could be taken a second time.
    if (fromTheJob && Data()) {
        Data()->AddLevelPickable(recorded);
        Data()->SaveDatatoJSON();
    }
}

// Recorded as taken in this job and saved at once: a game closed before the tick-off ends would
// otherwise keep the task item after the job is taken back.
bool MyInventory::CompleteItemTask(LevelManager::LevelTask& task, const ItemInfo& takenAs) {
    // Set before the final check of the tasks, which would otherwise still find this one open.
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

// Only these categories are handled here. Other kinds pass through without a record, which is why
// buying a weapon also calls RecordBought.
void MyInventory::CreatePlayerPref(const ItemInfo& definition, bool AlreadyExist, int amount) {
    const std::string& category = definition.Category();
    if (category == "clock" || category == "printer") {
        // No place was given: the item is in the player's hands, so it is recorded where the player
        // stands, which is where it reappears should the game end before a drop records its own.
        if (Data())
            Data()->AddInventoryItem(definition, AlreadyExist, amount,
                                     ThePlayer() ? &ThePlayer()->transform() : nullptr);
    } else if (category == "Melee Weapon") {
        // The loop does not stop at the first match, so entries sharing the name are unlocked
        // together. Clearing GamePlay lets DrawEntry show them again.
        for (const Ref<WeaPonItem>& entry : AllWeapons) {
            if (!entry || entry->NameP != definition.Name()) continue;
            entry->LockItem = false;
            entry->GamePlay = false;
        }
        if (Data()) Data()->AddWeapon(definition.Name());
    }
}

// The flag picks the side: true removes a loot record, false only takes the equipped mark off a
// melee weapon's shop entries.
void MyInventory::RemovePlayerPref(const ItemInfo& definition, bool mycategory) {
    if (mycategory) {
        if (Data()) Data()->RemoveInventoryItem(definition);
    } else if (definition.Category() == "Melee Weapon") {
        ClearEquipMe(definition.Name());
    }
}

// ---- The job's needs ----------------------------------------------------------------------------

void MyInventory::AlreadyLaptopOn() {
    // The same end state for the two laptop objects as after DropLaptop, without its sound, save
    // or level start.
    SetActive(GameLaptop, true);
    SetActive(InventoryLaptop, false);
}

void MyInventory::UnlockStartingWeapon(GameObject& weaponPickup) {
    const auto* pickup = weaponPickup.GetComponent<Varnholt::Items::ItemPickup>();
    // Recorded under the pickup's item name; an object without a pickup is left out.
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
    // The name is taken off the list as it is found, so a second call for the same task cannot
    // remove that copy again.
    const std::string name = TakeTakenName(Data()->record().ItemNames, pickup->ItemName());
    if (name.empty()) return;
    const ItemInfo* definition = ItemDatabase::GetItemByName(name);
    if (!definition) return;
    // Removed under the recorded name, not the pickup's, since the two may differ within a kind.
    if (Varnholt::Items::Inventory* inventory = PlayerInventory())
        inventory->RemoveItemsWithName(name, 1, ItemContainerFlags::MyCategory);
    Data()->RemoveInventoryItem2(*definition);
}

GameObject* MyInventory::ShippingTarget(GameObject& taskItem) const {
    const auto* shipping = taskItem.GetComponent<ShippingTask>();
    // Null without a ShippingTask on the item; SettleShipping then has no target to hide.
    return shipping ? shipping->ShippingTarget.get() : nullptr;
}

// ---- The tabs -----------------------------------------------------------------------------------

void MyInventory::HookTabs() {
    // Each call would add one more listener to the tabs, so the hooking belongs in Awake and must
    // run once.
    auto hook = [this](const Object& tab, void (MyInventory::*face)()) {
        auto* button = tab ? tab->GetComponent<platform::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self = Ref<MyInventory>(this), face] {
            if (self) (self.get()->*face)();
        });
    };
    hook(InventoryButton, &MyInventory::ShowLoot);
    // Without a shop face the weapon tab is neither hooked nor enabled, so it cannot lead to an
    // empty screen.
    if (!WeaponsFace) return;
    hook(WeaponButton, &MyInventory::ShowWeapons);
    if (auto* tab = WeaponButton ? WeaponButton->GetComponent<platform::Button>() : nullptr)
        tab->interactable = true;
}

namespace {
void Tint(const Ref<GameObject>& tab, bool chosen) {
    if (auto* image = tab ? tab->GetComponent<platform::Image>() : nullptr)
        image->color = chosen ? platform::Color{0.227f, 0.553f, 1.f, 1.f} : platform::Color{0.165f, 0.204f, 0.282f, 1.f};
    // The label is again the tab's first child; a tab without one only changes its background.
    GameObject* label = tab ? tab->GetChild(0) : nullptr;
    if (auto* text = label ? label->GetComponent<platform::Text>() : nullptr)
        text->color = chosen ? platform::Color{1, 1, 1, 1} : platform::Color{0.435f, 0.482f, 0.569f, 1.f};
}
}  // namespace

void MyInventory::ShowLoot() {
    SetActive(WeaponsFace, false);
    SetActive(LootFace, true);
    Tint(InventoryButton, true);
    Tint(WeaponButton, false);
}

void MyInventory::ShowWeapons() {
    // Tested before the loot face is hidden, so that a screen without a shop keeps showing the
    // loot.
    if (!WeaponsFace) return;
    SetActive(LootFace, false);
    SetActive(WeaponsFace, true);
    Tint(InventoryButton, false);
    Tint(WeaponButton, true);
}

// The lock mark says the tools are not open yet (the tutorial and the level open them).
void MyInventory::OnTools() {
    // The lock mark is the button's first child, and its own active switch alone decides whether
    // the tools are open.
    GameObject* lock = Toolsbtn ? Toolsbtn->gameObject().GetChild(0) : nullptr;
    if (lock && lock->activeSelf()) {
        if (MyUImanager::instance) MyUImanager::instance->ShowToolsAlert();
        return;
    }
    OpenShop();
}

void MyInventory::OpenShop() {
    if (MyUImanager::instance && MyUImanager::instance->LapTopPn) MyUImanager::instance->LapTopPn->SetActive(false);
    // An open screen is not rebuilt. The weapon face is chosen last, so it wins over whatever the
    // opening showed.
    if (!IsOpen()) OnInventory();
    ShowWeapons();
}

// ---- Shop entries -------------------------------------------------------------------------------

WeaPonItem* MyInventory::LaptopEntry() const {
    return InventoryLaptop ? InventoryLaptop->GetComponent<WeaPonItem>() : nullptr;
}

// Null when no entry is marked; if several are, the last in shop order counts.
WeaPonItem* MyInventory::EquippedEntry() const {
    WeaPonItem* last = nullptr;
    for (const Ref<WeaPonItem>& entry : AllWeapons)
        if (entry && entry->EquipMe) last = entry.get();
    return last;
}

// One numbering for the shop: with four weapons, 0 to 3 are those, 4 is the laptop, and -1 or 5
// gives null. The saved weapon records follow the same order.
WeaPonItem* MyInventory::EntryAt(int index) const {
    if (index < 0) return nullptr;
    if (index < static_cast<int>(AllWeapons.size())) return AllWeapons[index].get();
    return index == static_cast<int>(AllWeapons.size()) ? LaptopEntry() : nullptr;
}

int MyInventory::WeaponCount() const {
    // The laptop is counted only if its entry exists, so the highest index stays usable.
    return static_cast<int>(AllWeapons.size()) + (LaptopEntry() ? 1 : 0);
}

std::string MyInventory::WeaponName(int index) const {
    const WeaPonItem* entry = EntryAt(index);
    return entry ? entry->NameP : std::string();
}

bool MyInventory::WeaponLocked(int index) const {
    const WeaPonItem* entry = EntryAt(index);
    // A missing entry reads as locked, so nothing is taken for owned by mistake.
    return !entry || entry->LockItem;
}

void MyInventory::ApplySavedWeapon(int index, bool locked, bool gamePlay) {
    WeaPonItem* entry = EntryAt(index);
    // A saved state for an index the shop does not have is ignored.
    if (!entry) return;
    entry->LockItem = locked;
    entry->GamePlay = gamePlay;
}

void MyInventory::LoadAllData() {
    if (!Data()) return;
    for (const DataHandler::Weapons& weapon : Data()->record().WeaponData) {
        // Puts back only weapons that are marked as lying in the world, are unlocked and have a
        // recorded place; the test for an empty list must come before front().
        if (!weapon.GamePlay || weapon.LockWeapon || weapon.Positions.empty()) continue;
        const DataHandler::WeaponPositions& place = weapon.Positions.front();
        for (const Ref<WeaPonItem>& entry : AllWeapons) {
            if (!entry || entry->NameP != weapon.Name || !entry->Model) continue;
            entry->Model->transform().SetPosition(place.GetWeaponPosition());
            // The stored rotation is a turn about the vertical axis alone, so the model comes back
            // upright in its parent.
            entry->Model->transform().SetLocalRotation(platform::math::Euler(0, place.rot, 0));
            entry->Model->SetActive(true);
        }
    }
}

// Step 8 of opening the screen: every entry drawn from its own state.
void MyInventory::RefreshEntries() {
    for (const Ref<WeaPonItem>& entry : AllWeapons) {
        if (!entry) continue;
        const ItemInfo* definition = ItemDatabase::GetItemByName(entry->NameP);
        // A name the database does not know leaves the item null, and DropButton and UnEQuip then
        // do nothing for that entry.
        entry->item = definition ? std::make_shared<Item>(*definition, 1) : nullptr;
        // Read anew at each opening, so an entry comes back once its weapon no longer lies in the
        // world.
        entry->GamePlay = definition && Data() && Data()->GetWeaponStatus(*definition);
        DrawEntry(*entry);
    }
    if (WeaPonItem* laptop = LaptopEntry()) {
        // The record's flag says that the laptop is still to be placed, so placed is its negation.
        // Without a data handler the laptop counts as not placed.
        const bool placed = Data() && !Data()->record().PlaceLaptop;
        laptop->gameObject().SetActive(!placed);
        if (!placed) laptop->LockItem ? laptop->ShowLocked() : laptop->ShowOwned();
    }
}

void MyInventory::DrawEntry(WeaPonItem& entry) {
    // A weapon lying in the world has no entry to press, so the rest of the drawing is skipped.
    entry.gameObject().SetActive(!entry.GamePlay);
    if (entry.GamePlay) return;
    SetText(entry.PriceText, "$" + std::to_string(entry.Price));
    // The lock is asked first: a locked entry keeps its buy control even if it carries an equipped
    // mark, and its background stays plain.
    if (entry.LockItem) {
        entry.ShowLocked();
    } else if (entry.EquipMe) {
        entry.ShowEquipped();
    } else {
        entry.ShowOwned();
    }
    SetBackground(entry, !entry.LockItem && entry.EquipMe);
}

void MyInventory::SetBackground(WeaPonItem& entry, bool equipped) {
    auto* image = entry.GetComponent<platform::Image>();
    if (!image) return;
    const platform::Asset<platform::Sprite>& sprite = equipped ? HoverSprite : simplesprite;
    // An unset sprite leaves the picture as it is instead of blanking it.
    if (!sprite.empty()) image->sprite.CopyFrom(sprite);
}

// ---- Buying -------------------------------------------------------------------------------------

bool MyInventory::Spend(int price) {
    // A balance equal to the price is enough: 500 buys at 500 and leaves 0. Success also proves
    // that the data handler exists, which the buying methods rely on; they must save the record
    // themselves.
    if (!Data() || price < 0 || Data()->record().GameCash < static_cast<float>(price)) return false;
    Data()->record().GameCash -= static_cast<float>(price);
    return true;
}

// The record already holds the new balance: the counter shows the coins and writes nothing more.
void MyInventory::ShowDeduction() {
    // Only the balance is redrawn: the game manager's full refresh also checks for a level-up,
    // which before its own start-up read would level up at 0 experience.
    if (MyGameManager* game = MyGameManager::instance) {
        game->CurrentCash = Data()->record().GameCash;
        for (const Ref<platform::Text>& shown : game->Cash) SetText(shown, MyGameManager::PlainNumber(game->CurrentCash));
    }
    if (!DeductionAnimation) return;
    DeductionAnimation->deduction = true;
    // Awarded with zero, because Spend has already taken the price off the balance.
    DeductionAnimation->Award(0);
}

// A save file made before the shop had these entries lacks their records: they are added at the
// end, in shop order; a record that names its entry finds it when the file is read.
void MyInventory::RecordBought(const std::string& name) {
    if (!Data()) return;
    std::vector<DataHandler::Weapons>& records = Data()->record().WeaponData;
    // Counted before records are added, because the test by place below is meant for those that
    // came from the file.
    const int before = static_cast<int>(records.size());
    const auto named = [&](const std::string& wanted) {
        return std::any_of(records.begin(), records.end(), [&](const DataHandler::Weapons& w) { return w.Name == wanted; });
    };
    const auto isEntry = [&](const std::string& wanted) {
        for (int j = 0; j < WeaponCount(); ++j)
            if (WeaponName(j) == wanted) return true;
        return false;
    };
    // With entries A, B, C and records A and x, A is found by name, x stands in B's place and is
    // taken as B's record, and a new one is added for C.
    for (int i = 0; i < WeaponCount(); ++i) {
        const std::string entry = WeaponName(i);
        // A record at the entry's place that names no entry is its record, as the file is read.
        if (named(entry) || (i < before && !isEntry(records[i].Name))) continue;
        DataHandler::Weapons weapon;
        weapon.Name = entry;
        // The entry's present lock is copied, so a buyer has to clear LockItem before calling
        // this.
        weapon.LockWeapon = WeaponLocked(i);
        // LoadAllData passes over records without a position, so a new one starts with one.
        weapon.Positions.push_back(DataHandler::WeaponPositions{.Name = weapon.Name});
        records.push_back(std::move(weapon));
    }
    for (DataHandler::Weapons& weapon : records)
        if (weapon.Name == name) weapon.LockWeapon = false;
}

void MyInventory::RefuseShortCash() {
    // The offer shown is the same GetRVCash amount that TakeTopUp pays out.
    const int topUp = MyGameManager::instance ? MyGameManager::instance->GetRVCash() : 0;
    SetText(RvValue, "+" + std::to_string(topUp));
    SetActive(NotEnoughCash, true);
    SoundManager::Play(&SoundManager::alert);
}

void MyInventory::TakeTopUp() {
    SetActive(NotEnoughCash, false);
    // Asked for again instead of being read back from the text; no experience comes with it.
    if (MyGameManager::instance) MyGameManager::instance->AddXpAndCash(MyGameManager::instance->GetRVCash(), 0, true);
    ClickSound();
}

void MyInventory::CloseNotEnoughCash() {
    SetActive(NotEnoughCash, false);
    ClickSound();
}

void MyInventory::PurchaseWeapon(WeaPonItem& entry) {
    // Bought once: a second press of a stale buy control charges nothing.
    if (!entry.LockItem) {
        ClickSound();
        return;
    }
    const ItemInfo* definition = ItemDatabase::GetItemByName(entry.NameP);
    // The definition is tested before Spend, so no cash leaves for a weapon the database does not
    // know.
    if (!definition || !Spend(entry.Price)) {
        RefuseShortCash();
        return;
    }
    entry.item = std::make_shared<Item>(*definition, 1);
    // Unlocked before the record is made, because RecordBought copies the lock into records it
    // adds.
    entry.LockItem = false;
    // Every kind is recorded as bought, not only melee weapons: a gun paid for stays owned.
    RecordBought(entry.NameP);
    CreatePlayerPref(*definition, false, 0);
    // Price and ownership are saved together, before the counter is redrawn, so a game closed
    // during the animation keeps both.
    Data()->SaveDatatoJSON();
    entry.ShowOwned();
    SetBackground(entry, false);
    ShowDeduction();
    ClickSound();
}

void MyInventory::PurchaseLaptop(WeaPonItem& entry) {
    // The lock is tested before Spend, so a second press on a laptop already bought costs nothing.
    if (!entry.LockItem || !Spend(entry.Price)) return;
    entry.LockItem = false;
    // Recorded, so that a laptop paid for is not paid for again after a restart.
    RecordBought(entry.NameP);
    Data()->SaveDatatoJSON();
    ShowDeduction();
    entry.ShowOwned();
    ClickSound();
}

// ---- The laptop ---------------------------------------------------------------------------------

void MyInventory::ShowCarryControls(bool shown) {
    for (const Object& control : Btn) SetActive(control, shown);
}

void MyInventory::PlaceLaptop(WeaPonItem& entry) {
    // Asks for a laptop that is bought, still to be placed, and free hands; the record's flag
    // stays raised until DropLaptop puts it down.
    if (entry.LockItem || !Data() || !Data()->record().PlaceLaptop || CarryState::AnythingCarried()) return;
    entry.ShowEquipped();
    // Closing through the button runs whatever else listens to it; CloseInventory is called
    // directly only when there is no button.
    if (auto* close = CloseButton ? CloseButton->GetComponent<platform::Button>() : nullptr)
        close->onClick.Invoke();
    else
        CloseInventory();
    SetActive(InventoryLaptop, false);
    SetActive(LaptopLocation, true);
    ShowCarryControls(false);
    // Lifts the block OnInventory puts on buying. The flag is still raised, so opening the screen
    // before the laptop stands blocks it again.
    for (const Ref<WeaPonItem>& each : AllWeapons)
        if (each && each->Lock) each->Lock->interactable = true;
    SetActive(CloseButton, true);
    SetActive(Hand, false);
    if (MyGameManager::instance && LaptopLocation) {
        MyGameManager::instance->PointGuideLineAt(LaptopLocation->transform().position());
        MyGameManager::instance->ShowGuideLine(true);
    }
    // The laptop reaches the hands 0.1 s later, in SetBool; until then DropLaptop finds it
    // inactive and does nothing.
    Invoke(&MyInventory::SetBool, 0.1f);
}

void MyInventory::SetBool() {
    SetActive(LapTop, true);
    SetActive(LaptopDropbtn, true);
    // The carrying pose uses the animator's "ladder" parameter; DropLaptop clears the same one.
    if (Arms) Arms->SetBool("ladder", true);
}

void MyInventory::DropLaptop() {
    // Only the carried laptop is put down, once.
    if (!LapTop || !LapTop->activeSelf() || !Data()) return;
    if (Arms) Arms->SetBool("ladder", false);
    SetActive(LapTop, false);
    SetActive(LaptopDropbtn, false);
    SetActive(InventoryLaptop, false);
    SetActive(LaptopLocation, false);
    SetActive(GameLaptop, true);
    // From now on the shop leaves its lock buttons enabled when opened, and RefreshEntries hides
    // the laptop's entry.
    Data()->record().PlaceLaptop = false;
    SoundManager::Play(&SoundManager::itemdrop);
    ShowCarryControls(true);
    if (MyGameManager::instance) MyGameManager::instance->ShowGuideLine(false);
    // Saved before the level starts, so the placing is kept whatever the start changes.
    Data()->SaveDatatoJSON();
    if (LevelManager::instance) LevelManager::instance->Startlevel();
}

// ---- Equipping ----------------------------------------------------------------------------------

std::shared_ptr<Item> MyInventory::HolsterItem(const ItemInfo& definition, bool addWhenMissing) {
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    Varnholt::Items::ItemContainer* holster =
        inventory ? inventory->GetContainerWithFlags(ItemContainerFlags::Holster) : nullptr;
    if (!holster) return nullptr;
    // An item already in the holster is handed back first, so repeated equipping does not pile up
    // copies.
    for (const auto& slot : holster->Slots())
        if (slot->Item() && slot->Item()->Name() == definition.Name()) return slot->Item();
    // UnEQuip asks this way: it wants a weapon that is there and must not create one.
    if (!addWhenMissing) return nullptr;
    auto made = std::make_shared<Item>(definition, 1);
    if (!inventory->AddItem(made, true, false, ItemContainerFlags::Holster)) return nullptr;
    // Searched again, so that the caller gets the object the slot holds, whichever one the
    // inventory stored.
    for (const auto& slot : holster->Slots())
        if (slot->Item() && slot->Item()->Name() == definition.Name()) return slot->Item();
    return nullptr;
}

void MyInventory::ClearEquipMe(const std::string& name) {
    // Entries are matched by name, so those sharing it lose their mark together.
    for (const Ref<WeaPonItem>& entry : AllWeapons)
        if (entry && entry->NameP == name) entry->EquipMe = false;
}

void MyInventory::RemoveLooseCopies(const std::string& name) {
    // A dropped copy left in the world would make two of the weapon once it is equipped from the
    // screen.
    GameObject* loose = Data() ? Data()->Pickups.get() : nullptr;
    if (!loose) return;
    for (const auto& child : loose->children()) {
        auto* pickup = child->GetComponent<Varnholt::Items::ItemPickup>();
        if (pickup && pickup->ItemInstance() && pickup->ItemInstance()->Name() == name)
            platform::Engine::current().Destroy(child.get());
    }
}

void MyInventory::EquipButton(WeaPonItem& entry) {
    const ItemInfo* definition = ItemDatabase::GetItemByName(entry.NameP);
    Varnholt::Player* owner = ThePlayer();
    if (entry.LockItem || !definition || !owner) return;
    // Both hands are taken while something is carried (the bag's key still opens the screen); a
    // full holster takes no new weapon. Nothing changes and the player hears why.
    const std::shared_ptr<Item> held = CarryState::AnythingCarried() ? nullptr : HolsterItem(*definition);
    // Decided before a single entry is changed, so a refusal leaves marks, buttons and loose
    // copies as they were.
    if (!held) {
        SoundManager::Play(&SoundManager::alert);
        return;
    }
    // The marks are taken off first and one is set afterwards, so a single entry ends up equipped.
    for (const Ref<WeaPonItem>& each : AllWeapons) {
        if (!each) continue;
        each->EquipMe = false;
        // A locked entry keeps its buy control: only owned ones go back to their equip button.
        if (!each->LockItem) each->ShowOwned();
        SetBackground(*each, false);
    }
    RemoveLooseCopies(entry.NameP);
    // The holster's own item is equipped and not entry.item, which RefreshEntries makes as a
    // separate copy.
    owner->EquipItem.Try(held, false);
    entry.item = held;
    entry.EquipMe = true;
    SetBackground(entry, true);
    entry.ShowEquipped();
    if (WeaponTutorail::instance && WeaponTutorail::instance->RunWeaponTutorail) EndTutorial();
    ClickSound();
}

void MyInventory::EndTutorial() {
    // Called only from EquipButton, which has just found the tutorial instance running.
    WeaponTutorail& tutorial = *WeaponTutorail::instance;
    SetActive(tutorial.Hand2, false);
    SetActive(tutorial.Hand3, true);
    // Lowered before the close button is pressed below, so its listeners already find the tutorial
    // over.
    tutorial.RunWeaponTutorail = false;
    for (const Ref<WeaPonItem>& each : AllWeapons)
        if (each) each->SetButtonsInteractable(true, true);
    // OnInventory hid this button for the tutorial; it has to be back for the presses and visits
    // that follow.
    SetActive(CloseButton, true);
    if (auto* close = CloseButton ? CloseButton->GetComponent<platform::Button>() : nullptr) close->onClick.Invoke();
    platform::Time::SetTimeScale(1);
    if (Varnholt::Player* owner = ThePlayer()) {
        // The collider is enabled before the player is moved to the tutorial's end position, if
        // the scene names one.
        if (auto* body = owner->GetComponent<platform::Collider>()) body->SetEnabled(true);
        if (tutorial.PlayerPosition) {
            owner->transform().SetPosition(tutorial.PlayerPosition->transform().position());
            owner->transform().SetRotation(tutorial.PlayerPosition->transform().rotation());
        }
    }
    if (Data()) {
        // Written to the save as well, since the flag on the instance lasts only as long as the
        // scene object.
        Data()->record().WeaponTutorail = false;
        Data()->SaveDatatoJSON();
    }
}

void MyInventory::EquipFromGamePlay(const Item& item) {
    for (const Ref<WeaPonItem>& entry : AllWeapons) {
        if (!entry) continue;
        // The equip and drop controls are hidden on each entry before the name is compared, so
        // afterwards only the picked weapon offers its drop.
        if (entry->Equip) entry->Equip->gameObject().SetActive(false);
        if (entry->Drop) entry->Drop->gameObject().SetActive(false);
        if (entry->NameP != item.Name()) continue;
        entry->EquipMe = true;
        // The weapon has left the world for the hands, so its entry is owned and may be drawn
        // again.
        entry->GamePlay = false;
        entry->LockItem = false;
        entry->Drop->gameObject().SetActive(true);
        SetBackground(*entry, true);
    }
}

void MyInventory::DropButton(WeaPonItem& entry) {
    Varnholt::Player* owner = ThePlayer();
    if (!entry.item || !owner) return;
    // What is dropped is the item in the hand. The copied handle keeps its name and definition
    // readable after the drop has emptied the slot.
    const std::shared_ptr<Item> equipped = owner->EquippedItem.Val();
    if (!equipped) return;
    // The tryer empties the slot: it is handed a handle of its own.
    if (!owner->DropItem.Try(std::shared_ptr<Item>(equipped))) return;
    // Marks and entry change only after the drop was accepted; until then the weapon is still in
    // the hand.
    ClearEquipMe(equipped->Name());
    if (const ItemInfo* definition = equipped->Info()) RemovePlayerPref(*definition, false);
    // The weapon now lies in the world, so its entry leaves the shop.
    entry.gameObject().SetActive(false);
    ClickSound();
}

void MyInventory::UnEQuip(WeaPonItem& entry) {
    Varnholt::Player* owner = ThePlayer();
    const ItemInfo* definition = ItemDatabase::GetItemByName(entry.NameP);
    if (!entry.item || !owner || !definition) return;
    // The entry's own weapon leaves the holster, whatever the hand holds now.
    std::shared_ptr<Item> weapon = owner->EquippedItem.Val();
    if (!weapon || weapon->Name() != entry.NameP) weapon = HolsterItem(*definition, false);
    if (weapon) {
        // Raised before the drop, during which the framework can ask
        // LootGameLink::TakeDropWithoutPickup. The weapon leaves the holster with no pickup in the
        // world, the entry stays owned, and the next equip makes a new copy.
        if (MyGameManager::instance) MyGameManager::instance->Drop = true;
        const bool left = owner->DropItem.Try(std::shared_ptr<Item>(weapon));
        // A refused drop must not swallow the pickup of the next real one.
        if (!left && MyGameManager::instance) MyGameManager::instance->Drop = false;
    }
    // The hand is emptied even when no weapon was found to take out, so screen and player agree in
    // the end.
    owner->EquipItem.Try(nullptr, true);
    entry.ShowOwned();
    entry.EquipMe = false;
    SetBackground(entry, false);
    ClickSound();
}

void MyInventory::UnEQuip2() {
    WeaPonItem* entry = EquippedEntry();
    Varnholt::Player* owner = ThePlayer();
    if (!entry || !entry->item || !owner) return;
    // Unlike UnEQuip, this only empties the hand: the weapon stays in the holster, where
    // HolsterItem finds it at the next equip.
    owner->EquipItem.Try(nullptr, true);
    entry->ShowOwned();
    entry->EquipMe = false;
    SetBackground(*entry, false);
    ClickSound();
}

void MyInventory::DropButton2(const std::shared_ptr<Item>& item) {
    Varnholt::Player* owner = ThePlayer();
    if (!item || !owner) return;
    // The mark goes first, without waiting for the drop, unlike in DropButton.
    ClearEquipMe(item->Name());
    if (MyGameManager::instance) MyGameManager::instance->Drop = true;
    // A refused drop lowers the flag again, since otherwise the next ordinary drop would lose its
    // pickup.
    if (!owner->DropItem.Try(std::shared_ptr<Item>(item)) && MyGameManager::instance)
        MyGameManager::instance->Drop = false;
}

void MyInventory::AddWeaponInPayer() {
    Varnholt::Items::Inventory* inventory = PlayerInventory();
    if (!inventory) return;
    // Adds one of each weapon the database knows, without asking for locks and without changing
    // any entry's state.
    for (const Ref<WeaPonItem>& entry : AllWeapons) {
        const ItemInfo* definition = entry ? ItemDatabase::GetItemByName(entry->NameP) : nullptr;
        if (definition) inventory->AddItem(std::make_shared<Item>(*definition, 1), false, true, ItemContainerFlags::Holster);
    }
}

// ---- Bindings -----------------------------------------------------------------------------------

namespace {
// The bound variants below share this lookup: a null object, or one without a WeaPonItem, makes
// the press do nothing.
WeaPonItem* EntryOf(GameObject* object) {
    return object ? object->GetComponent<WeaPonItem>() : nullptr;
}
}  // namespace

void MyInventory::PurchaseWeaponOf(GameObject* entry) {
    if (WeaPonItem* e = EntryOf(entry)) PurchaseWeapon(*e);
}
void MyInventory::PurchaseLaptopOf(GameObject* entry) {
    if (WeaPonItem* e = EntryOf(entry)) PurchaseLaptop(*e);
}
void MyInventory::PlaceLaptopOf(GameObject* entry) {
    if (WeaPonItem* e = EntryOf(entry)) PlaceLaptop(*e);
}
void MyInventory::EquipButtonOf(GameObject* entry) {
    if (WeaPonItem* e = EntryOf(entry)) EquipButton(*e);
}
void MyInventory::DropButtonOf(GameObject* entry) {
    if (WeaPonItem* e = EntryOf(entry)) DropButton(*e);
}
void MyInventory::UnEQuipOf(GameObject* entry) {
    if (WeaPonItem* e = EntryOf(entry)) UnEQuip(*e);
}
