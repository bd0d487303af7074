/*
 * Decides whether the player may start healing and cleans up afterwards. Start hooks both
 * callbacks and looks up the container by name. TryStart_Healing then draws an item from it, whose
 * own routine ends the Healing activity, and OnStop_Healing uses one up and goes back to the
 * previous item. Without a container no item is found, and the start is refused.
 */
#include "framework/equipment/HealsManager.h"

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemSlot.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<HealsManager>().done();

constexpr float kFullHealth = 100;
}  // namespace

void HealsManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_HealsContainerName", m_HealsContainerName);
    Field(v, "m_HealWhileRunning", m_HealWhileRunning);
    Field(v, "m_HealWithMaxHealth", m_HealWithMaxHealth);
}

void HealsManager::Start() {
    Varnholt::Player* player = Player();
    if (!player) return;
    player->Healing.SetStartTryer({this, &HealsManager::TryStart_Healing});
    player->Healing.AddStopListener({this, &HealsManager::OnStop_Healing});
    Items::Inventory* inventory = player->Inventory().get();
    m_HealsContainer = inventory ? inventory->GetContainerWithName(m_HealsContainerName) : nullptr;
}

std::shared_ptr<Items::Item> HealsManager::TryGetHealingItem() const {
    if (!m_HealsContainer) return nullptr;
    for (const auto& slot : m_HealsContainer->Slots())
        if (slot->HasItem()) return slot->Item();
    return nullptr;
}

bool HealsManager::TryStart_Healing() {
    Varnholt::Player* player = Player();
    if (!player || player->Healing.Active()) return false;
    if (player->Run.Active() && !m_HealWhileRunning) return false;
    // At exactly 100 the start is refused unless the setting allows it; 99.5 passes.
    if (player->Health.Val() >= kFullHealth && !m_HealWithMaxHealth) return false;
    const std::shared_ptr<Items::Item> healing = TryGetHealingItem();
    if (!healing) return false;
    // The refusals all come before this point, so a refused start never breaks off a reload or an
    // aim.
    if (player->Reload.Active()) player->Reload.ForceStop();
    if (player->Aim.Active()) player->Aim.ForceStop();
    player->EquipItem.Try(healing, false);
    return true;
}

void HealsManager::OnStop_Healing() {
    Varnholt::Player* player = Player();
    Items::Inventory* inventory = player ? player->Inventory().get() : nullptr;
    if (!inventory) return;
    // Removal has to come before the redraw below, which replaces the equipped item whose name is
    // needed here.
    if (const std::shared_ptr<Items::Item>& used = player->EquippedItem.Val())
        inventory->RemoveItemsWithName(used->Name(), 1, Items::ItemContainerFlags::Storage);
    // Copied: the attempt writes EquippedItem, which moves the previous value.
    const std::shared_ptr<Items::Item> before = player->EquippedItem.PrevVal();
    player->EquipItem.Try(before, false);
}

}  // namespace Varnholt::Equipment
