/*
 * Connects the player's actions to the equipment handler in use. OnEntityStart hooks the methods
 * here to the player's attempts and events; from then on using, aiming and reloading are checked
 * against the player's state and passed to the active handler. Changing items takes two steps:
 * ChangeItem puts the held item away and records the new one, and a later Update draws it through
 * Equip, which may switch to another handler. m_WaitingToEquip and m_NextTimeToEquip carry the
 * change between those steps.
 */
#include "framework/equipment/PlayerEquipmentController.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerEquipmentController>().done();

float Now() { return platform::Time::time(); }
}  // namespace

void PlayerEquipmentController::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_FPCamera", m_FPCamera);
    Field(v, "m_AimWhileReloading", m_AimWhileReloading);
    Field(v, "m_ReloadWhileProne", m_ReloadWhileProne);
    Field(v, "m_AutoReloadOnEmpty", m_AutoReloadOnEmpty);
    Field(v, "m_EquipmentHandlers", m_EquipmentHandlers);
    // These three belong to the running game rather than to the settings above, hence the RunTime
    // kind.
    Field(v, "m_NextTimeCanAutoReload", m_NextTimeCanAutoReload, platform::FieldKind::RunTime);
    Field(v, "m_NextTimeToEquip", m_NextTimeToEquip, platform::FieldKind::RunTime);
    Field(v, "m_WaitingToEquip", m_WaitingToEquip, platform::FieldKind::RunTime);
}

void PlayerEquipmentController::OnEntityStart() {
    // Update does nothing without an active handler, so one has to be set before the first item
    // can be drawn.
    if (!m_EquipmentHandlers.empty()) m_ActiveEHandler = m_EquipmentHandlers.front();
    Varnholt::Player* player = Player();
    if (!player) return;
    player->EquipItem.SetTryer({this, &PlayerEquipmentController::TryChangeItem});
    player->SwapItem.SetTryer({this, &PlayerEquipmentController::TrySwapItems});
    player->DestroyEquippedItem.SetTryer({this, &PlayerEquipmentController::TryDestroyHeldItem});
    player->Death.AddListener({this, &PlayerEquipmentController::OnDeath});
    player->UseItem.SetTryer({this, &PlayerEquipmentController::TryUse});
    player->Aim.SetStartTryer({this, &PlayerEquipmentController::TryStartAim});
    player->Aim.AddStopListener({this, &PlayerEquipmentController::OnAimStop});
    player->Reload.SetStartTryer({this, &PlayerEquipmentController::OnReloadStart});
    player->Reload.AddStopListener({this, &PlayerEquipmentController::OnReloadStop});
    player->ChangeUseMode.SetTryer({this, &PlayerEquipmentController::TryChangeUseMode});
    player->ObjectInProximity.AddChangeListener({this, &PlayerEquipmentController::OnChanged_ObjectInProximity});
    player->IsGrounded.AddChangeListener({this, &PlayerEquipmentController::OnGroundedChange});
    ReportMissingEquipment();
}

// Lists the items that the holster accepts but no handler can show. Without a player, inventory or
// holster the result is empty too, which then means that nothing was checked.
std::vector<std::string> PlayerEquipmentController::MissingEquipment() {
    std::vector<std::string> missing;
    Varnholt::Player* player = Player();
    Items::Inventory* inventory = player ? player->Inventory().get() : nullptr;
    Items::ItemContainer* holster =
        inventory ? inventory->GetContainerWithFlags(Items::ItemContainerFlags::Holster) : nullptr;
    if (!holster) return missing;
    for (int i = 0; i < Items::ItemDatabase::GetItemCount(); ++i) {
        const Items::ItemInfo* info = Items::ItemDatabase::GetItemAtIndex(i);
        if (!info || !holster->AllowsItem(*info)) continue;
        const bool shown = std::any_of(m_EquipmentHandlers.begin(), m_EquipmentHandlers.end(),
                                       [&](const auto& handler) { return handler && handler->ContainsEquipmentItem(info->Id()); });
        if (!shown) missing.push_back(info->Name());
    }
    return missing;
}

void PlayerEquipmentController::ReportMissingEquipment() {
    // Found here rather than on the first draw, which would hold such an item in bare hands.
    const std::vector<std::string> missing = MissingEquipment();
    if (missing.empty()) return;
    std::string names;
    // The first name is added as 'Axe' and a second as , 'Bow', which gives 'Axe', 'Bow' with no
    // comma at the ends.
    for (const std::string& name : missing) names += (names.empty() ? "'" : ", '") + name + "'";
    platform::Log::Warning("No equipment item under '" + gameObject().name() +
                           "' for these items the holster takes: " + names);
}

// Handlers are asked in list order, so the first one wins if two of them hold the same item.
EquipmentHandler* PlayerEquipmentController::HandlerFor(const Items::Item& item) const {
    for (const auto& handler : m_EquipmentHandlers)
        if (handler && handler->ContainsEquipmentItem(item.Id())) return handler.get();
    return nullptr;
}

bool PlayerEquipmentController::ContainsEquipmentItem(const Items::Item& item) const {
    return HandlerFor(item) != nullptr;
}

// Asking for the item already equipped is refused, but a null item passes even with empty hands,
// since null is how the hands are emptied.
bool PlayerEquipmentController::TryChangeItem(const std::shared_ptr<Items::Item>& item, bool instantly) {
    Varnholt::Player* player = Player();
    if (!player || (item && item == player->EquippedItem.Val())) return false;
    ChangeItem(item, instantly);
    return true;
}

void PlayerEquipmentController::ChangeItem(const std::shared_ptr<Items::Item>& item, bool instantly) {
    Varnholt::Player* player = Player();
    m_WaitingToEquip = true;
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (EquipmentItem* held = handler ? handler->EquipmentItem() : nullptr) {
        // Use, aim and reload are ended while the item is still held; after UnequipItem their stop
        // handling would run against an item already put away.
        if (handler->UsingItem.Active()) {
            handler->UsingItem.ForceStop();
            held->OnUseEnd();
        }
        if (player->Aim.Active()) player->Aim.ForceStop();
        if (player->Reload.Active()) player->Reload.ForceStop();
        handler->UnequipItem();
        // An Unequipping.Duration of 0.5 at 20 s lets the new item be drawn on the first Update
        // after 20.5. An instant change leaves the time alone, so the next Update draws unless an
        // earlier wait is still running.
        if (!instantly) m_NextTimeToEquip = Now() + held->EInfo().Unequipping.Duration;
    }
    // Listeners of EquippedItem see the new item before it is drawn.
    player->EquippedItem.Set(item);
}

void PlayerEquipmentController::Update() {
    Varnholt::Player* player = Player();
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (!player || !handler) return;
    // The end of a reload is polled: the handler reports that it is done and the player's Reload
    // activity is stopped here.
    if (player->Reload.Active() && handler->IsDoneReloading()) player->Reload.ForceStop();
    if (m_WaitingToEquip && Now() > m_NextTimeToEquip) {
        // Cleared before Equip, so that a change of item requested during the draw can raise it
        // again and is not lost.
        m_WaitingToEquip = false;
        // The item is read at the moment of drawing, so after several changes during one wait only
        // the latest is drawn.
        Equip(player->EquippedItem.Val());
    }
}

void PlayerEquipmentController::Equip(const std::shared_ptr<Items::Item>& item) {
    Varnholt::Player* player = Player();
    if (item)
        if (EquipmentHandler* found = HandlerFor(*item)) m_ActiveEHandler = found;
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (!player || !handler) return;
    if (player->Aim.Active()) player->Aim.ForceStop();
    if (player->Reload.Active()) player->Reload.ForceStop();
    handler->EquipItem(item);
    // Published only after EquipItem, when the handler's EquipmentItem is the one just drawn; the
    // camera's field of view below is read from it as well.
    player->ActiveEquipmentItem.Set(platform::Ref<EquipmentItem>(handler->EquipmentItem()));
    if (m_FPCamera && handler->EquipmentItem())
        m_FPCamera->fieldOfView = handler->EquipmentItem()->EModel().TargetFOV();
}

// Checks the player's side of a use: ground contact, running, stamina and reload. Whether the item
// itself is ready is asked separately through CanBeUsed.
bool PlayerEquipmentController::CanUseItem(EquipmentItem* eItem) {
    Varnholt::Player* player = Player();
    if (!eItem || !player) return false;
    const EquipmentItemInfo::GeneralInfo& general = eItem->EInfo().General;
    if (!player->IsGrounded.Val() && !general.UseWhileAirborne) return false;
    if (player->Run.Active() && !general.UseWhileRunning) return false;
    // Strictly greater: a cost equal to what is left is refused.
    if (general.StaminaTakePerUse > 0 && !(player->Stamina.Val() > general.StaminaTakePerUse)) return false;
    return !player->Reload.Active();
}

bool PlayerEquipmentController::TryUse(bool continuously, int useIndex) {
    Varnholt::Player* player = Player();
    EquipmentHandler* handler = m_ActiveEHandler.get();
    EquipmentItem* item = handler ? handler->EquipmentItem() : nullptr;
    if (!player || !item) return false;
    const EquipmentItemInfo::GeneralInfo& general = item->EInfo().General;
    // Read before the use, so the shot that empties a magazine still counts as usable and returns
    // below; it takes another press to start the automatic reload.
    const bool usable = item->CanBeUsed();
    // A fresh press may break off a reload if the item allows it and can already be used. This has
    // to come before CanUseItem, which refuses while a reload is active.
    if (!continuously && player->Reload.Active() && general.CanStopReloading && usable) player->Reload.ForceStop();
    if (!CanUseItem(item)) return false;
    const bool used = handler->TryUse(continuously, useIndex);
    if (used) {
        if (general.StaminaTakePerUse > 0)
            player->Stamina.Set(std::max(0.f, player->Stamina.Val() - general.StaminaTakePerUse));
        // Each successful use pushes the automatic reload back, so a press right after it does not
        // start one.
        m_NextTimeCanAutoReload = Now() + kAutoReloadDelay;
    }
    // Only an item that was not usable goes further. A use refused by CanUseItem has already
    // returned, so an empty weapon does not reload by itself while running if it may not be used
    // then.
    if (usable) return used;
    // An empty weapon: a press (not a held button) starts the reload.
    if (m_AutoReloadOnEmpty && !continuously && m_NextTimeCanAutoReload < Now()) player->Reload.TryStart();
    return used;
}

bool PlayerEquipmentController::TryStartAim() {
    Varnholt::Player* player = Player();
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (!player || !handler || player->Run.Active() || player->Reload.Active()) return false;
    if (player->Aim.Active() && !m_AimWhileReloading) return false;
    return handler->TryStartAim();
}

void PlayerEquipmentController::OnAimStop() {
    if (EquipmentHandler* handler = m_ActiveEHandler.get()) handler->OnAimStop();
}

bool PlayerEquipmentController::OnReloadStart() {
    Varnholt::Player* player = Player();
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (!player || !handler) return false;
    if (player->Prone.Active() && !m_ReloadWhileProne) return false;
    // The handler is asked before the aim is touched, so a refused reload leaves the player
    // aiming.
    if (!handler->TryStartReload()) return false;
    if (player->Aim.Active() && !m_AimWhileReloading) player->Aim.ForceStop();
    return true;
}

void PlayerEquipmentController::OnReloadStop() {
    if (EquipmentHandler* handler = m_ActiveEHandler.get()) handler->OnReloadStop();
}

// The mode is left alone during a reload or a run. The change goes to the player's
// ActiveEquipmentItem, which Equip sets, so nothing happens before the first draw.
bool PlayerEquipmentController::TryChangeUseMode() {
    Varnholt::Player* player = Player();
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (!player || !handler || !handler->EquipmentItem()) return false;
    if (player->Reload.Active() || player->Run.Active()) return false;
    EquipmentItem* active = player->ActiveEquipmentItem.Val().get();
    return active && active->TryChangeUseMode();
}

void PlayerEquipmentController::OnChanged_ObjectInProximity(const platform::Ref<platform::Collider>& collider) {
    Varnholt::Player* player = Player();
    EquipmentHandler* handler = m_ActiveEHandler.get();
    if (!player || !handler || !handler->EquipmentItem()) return;
    // An empty collider means nothing is close any more. Only an object coming near ends the aim,
    // and it is not resumed when the object goes away.
    if (collider && player->Aim.Active()) player->Aim.ForceStop();
}

void PlayerEquipmentController::OnGroundedChange(bool grounded) {
    if (EquipmentHandler* handler = m_ActiveEHandler.get()) handler->OnGroundedChange(grounded);
}

// Drops a draw still pending, so that it does not happen after death, and zeroes both times so
// that no old delay holds up a later draw or reload.
void PlayerEquipmentController::OnDeath() {
    m_WaitingToEquip = false;
    m_NextTimeCanAutoReload = 0;
    m_NextTimeToEquip = 0;
    if (EquipmentHandler* handler = m_ActiveEHandler.get()) handler->Reset();
}

bool PlayerEquipmentController::TryDestroyHeldItem() {
    Varnholt::Player* player = Player();
    // This shared pointer keeps the item alive while it is removed from the inventory and the
    // hands are emptied.
    const std::shared_ptr<Items::Item> equipped = player ? player->EquippedItem.Val() : nullptr;
    if (!equipped) return false;
    if (Items::Inventory* inventory = player->Inventory().get()) inventory->RemoveItem(equipped);
    // A null item with the instant flag adds no wait for putting away. The result is true even
    // when there was no inventory to remove the item from.
    player->EquipItem.Try(nullptr, true);
    return true;
}

// Trades the held item for another one, such as a pickup. It needs something in hand and a handler
// that can show the new item; otherwise it fails before anything changes.
bool PlayerEquipmentController::TrySwapItems(const std::shared_ptr<Items::Item>& item) {
    Varnholt::Player* player = Player();
    const std::shared_ptr<Items::Item> equipped = player ? player->EquippedItem.Val() : nullptr;
    if (!equipped || !item || !ContainsEquipmentItem(*item)) return false;
    Items::Inventory* inventory = player->Inventory().get();
    // The slot is looked up while the old item still lies in it; once dropped, the item could no
    // longer lead to its slot.
    Items::ItemSlot* slot = inventory ? inventory->GetItemSlot(equipped) : nullptr;
    // A refused drop ends the swap here, with the old item still equipped.
    if (!player->DropItem.Try(equipped)) return false;
    player->DestroyEquippedItem.Try();
    player->EquipItem.Try(item, true);
    // The new item takes over the old one's slot. If the old item had none, the new one is
    // equipped without being placed in the inventory here.
    if (slot) slot->SetItem(item, false);
    return true;
}

}  // namespace Varnholt::Equipment
