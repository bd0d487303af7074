/*
 * Scrolling, typed digits and items arriving in the holster all end in a write to the container's
 * SelectedSlot. Start hooks TrySelectSlot to that slot's changes, and it turns the new index into
 * an equip request to the player. Until Start has found the holster, Update does nothing. Digits
 * and scrolling share m_NextTimeCanSelect, so a selection by one also holds back the other.
 */
#include "framework/equipment/EquipmentSelection.h"

#include <algorithm>
#include <charconv>

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemSlot.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<EquipmentSelection>().done();

float Now() { return platform::Time::time(); }
}  // namespace

void EquipmentSelection::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_HolsterContainerName", m_HolsterContainerName);
    Field(v, "m_FirstSelected", m_FirstSelected);
    Field(v, "m_EnableScrolling", m_EnableScrolling);
    Field(v, "m_InvertScrollDirection", m_InvertScrollDirection);
    Field(v, "m_ScrollThreshold", m_ScrollThreshold);
    Field(v, "m_ScrollPause", m_ScrollPause);
    Field(v, "m_ScrollThroughEmptySlots", m_ScrollThroughEmptySlots);
    Field(v, "m_SelectByDigits", m_SelectByDigits);
    Field(v, "m_SelectThreshold", m_SelectThreshold);
    // These last four are state that changes during play, not settings, hence the RunTime kind.
    Field(v, "m_CurrentScrollIndex", m_CurrentScrollIndex, platform::FieldKind::RunTime);
    Field(v, "m_CurScrollValue", m_CurScrollValue, platform::FieldKind::RunTime);
    Field(v, "m_NextTimeCanSelect", m_NextTimeCanSelect, platform::FieldKind::RunTime);
    Field(v, "m_CanSelectTime", m_CanSelectTime, platform::FieldKind::RunTime);
}

void EquipmentSelection::Start() {
    m_CanSelectTime = Now() + kStartSelectDelay;
    Varnholt::Player* player = Player();
    if (!player) return;
    player->DropItem.AddListener({this, &EquipmentSelection::OnPlayerDropItem});
    player->Respawn.AddListener({this, &EquipmentSelection::OnPlayerRespawn});
    Items::Inventory* inventory = player->Inventory().get();
    m_HolsterContainer = inventory ? inventory->GetContainerWithName(m_HolsterContainerName) : nullptr;
    if (!m_HolsterContainer) return;
    // This listener has to be in place before the forced update below, or the first selection
    // would equip nothing.
    m_HolsterContainer->SelectedSlot.AddChangeListener({this, &EquipmentSelection::TrySelectSlot});
    const std::shared_ptr<Items::Item>& equipped = player->EquippedItem.Val();
    // m_FirstSelected counts from 1 here, so the default 1 selects slot 0. An item already in hand
    // wins over it, which keeps the selection in step with what is held.
    const int start = equipped ? m_HolsterContainer->GetPositionOfItem(equipped) : m_FirstSelected - 1;
    m_HolsterContainer->SelectedSlot.SetAndForceUpdate(start);
    m_HolsterContainer->Changed.AddListener({this, &EquipmentSelection::OnHolsterContainerUpdate});
}

void EquipmentSelection::TrySelectSlot(int index) {
    Varnholt::Player* player = Player();
    // The empty container is turned away first because the clamp below needs an upper bound of at
    // least 0.
    if (!player || !m_HolsterContainer || m_HolsterContainer->Count() == 0) return;
    // With 4 slots, -1 becomes 0 and 9 becomes 3, so the slot access stays in range whatever was
    // selected.
    const int slot = std::clamp(index, 0, m_HolsterContainer->Count() - 1);
    player->EquipItem.Try((*m_HolsterContainer)[slot].Item(), false);
}

void EquipmentSelection::OnHolsterContainerUpdate(Items::ItemSlot& slot) {
    // A slot that was just emptied leaves the selection as it is.
    if (!slot.HasItem()) return;
    const int index = m_HolsterContainer->GetPositionOfItem(slot.Item());
    // Soon after the start only the selected slot filling an empty hand draws (a weapon picked up
    // at once), as the start would have drawn it: other startup arrivals stay holstered.
    const bool early = Now() < m_CanSelectTime;
    if (early && (index != m_HolsterContainer->SelectedSlot.Val() || Player()->EquippedItem.Val())) return;
    Select(index);
}

// Forces the update so that the listeners run even when the index is already the selected one.
void EquipmentSelection::Select(int index) { m_HolsterContainer->SelectedSlot.SetAndForceUpdate(index); }

void EquipmentSelection::Update() {
    Varnholt::Player* player = Player();
    // Healing blocks both ways of selecting, while a pause blocks only scrolling.
    if (!player || player->Healing.Active() || !m_HolsterContainer) return;
    if (m_SelectByDigits) SelectByDigits();
    if (m_EnableScrolling && !player->Pause.Active()) SelectByScrolling();
}

void EquipmentSelection::SelectByDigits() {
    if (!platform::Input::anyKeyDown() || Now() < m_NextTimeCanSelect) return;
    const std::string& typed = platform::Input::inputString();
    int digit = 0;
    // The whole text must be one number: "3" gives index 2, while "3a" fails because parsing stops
    // before the end. Empty text gives an error code.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), digit);
    if (error == std::errc() && end == typed.data() + typed.size() && !typed.empty()) SelectByKey(digit - 1);
    m_NextTimeCanSelect = Now() + m_SelectThreshold;
}

// The selected slot's weapon may have been put away since it was chosen (carrying a box holsters
// it): its key draws it again, though the selection does not change.
void EquipmentSelection::SelectByKey(int index) {
    Items::ItemContainer& holster = *m_HolsterContainer;
    // The range checks come before the slot access and guard it, since the typed number may lie
    // outside the holster.
    const bool putAway = index == holster.SelectedSlot.Val() && index >= 0 && index < holster.Count() &&
                         holster[index].HasItem() && holster[index].Item() != Player()->EquippedItem.Val();
    if (putAway)
        Select(index);
    else
        holster.SelectedSlot.Set(index);
}

void EquipmentSelection::SelectByScrolling() {
    const float scroll = Player()->ScrollValue.Val();
    const float delta = m_InvertScrollDirection ? scroll : -scroll;
    // Small movements add up until they reach the threshold. With 0.3, two deltas of 0.2 give 0.2,
    // then 0.4 cut to 0.3, which meets the edge and makes one step. The clamp also keeps scrolling
    // done during the pause from storing up several steps.
    m_CurScrollValue = std::clamp(m_CurScrollValue + delta, -m_ScrollThreshold, m_ScrollThreshold);
    const float edge = delta >= 0 ? m_ScrollThreshold : -m_ScrollThreshold;
    if (std::abs(m_CurScrollValue - edge) > platform::math::kEpsilon || Now() < m_NextTimeCanSelect) return;
    // Starting again from zero makes the next step need a full threshold of movement.
    m_CurScrollValue = 0;
    const int next = NextScrollIndex(delta >= 0 ? 1 : -1);
    if (next >= 0) {
        m_CurrentScrollIndex = next;
        m_HolsterContainer->SelectedSlot.Set(next);
    }
    m_NextTimeCanSelect = Now() + m_ScrollPause;
}

int EquipmentSelection::NextScrollIndex(int step) const {
    const int count = m_HolsterContainer->Count();
    if (count == 0) return -1;
    int index = m_CurrentScrollIndex;
    do {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one. With 4 slots, stepping back from 0 gives -1, then 3; stepping on from 3
        // gives 0.
        index = ((index + step) % count + count) % count;
        if (m_ScrollThroughEmptySlots || (*m_HolsterContainer)[index].HasItem()) return index;
    } while (index != m_CurrentScrollIndex);
    return -1;
}

}  // namespace Varnholt::Equipment
