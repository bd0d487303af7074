/*
 * Keeps one item and listens to its stack and property messages while holding it. Every
 * replacement goes through Hold, which moves the subscription along with the item. The stack
 * methods return how much was really moved, so callers can deal with the rest.
 */
#include "framework/items/ItemSlot.h"

#include "framework/items/Item.h"
#include "framework/items/ItemInfo.h"

namespace Varnholt::Items {

ItemSlot::~ItemSlot() {
    // An item is shared and may outlive the slot; without this it would call back into a destroyed
    // one.
    Unsubscribe();
}

void ItemSlot::Hold(std::shared_ptr<Items::Item> item) {
    // Must precede the assignment: m_Subscribed is a plain pointer, and m_Item may be the last
    // owner of the old item.
    Unsubscribe();
    m_Item = std::move(item);
    Subscribe();
}

void ItemSlot::Subscribe() {
    if (!m_Item) return;
    m_Item->StackChanged.AddListener({this, &ItemSlot::OnStackChanged});
    m_Item->PropertyChanged.AddListener({this, &ItemSlot::OnPropertyChanged});
    m_Subscribed = m_Item.get();
}

void ItemSlot::Unsubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed->StackChanged.RemoveListener({this, &ItemSlot::OnStackChanged});
    m_Subscribed->PropertyChanged.RemoveListener({this, &ItemSlot::OnPropertyChanged});
    m_Subscribed = nullptr;
}

void ItemSlot::SetItem(std::shared_ptr<Items::Item> item, std::optional<bool> makenew) {
    const bool changed = item != m_Item;
    Hold(std::move(item));
    // Only an explicit false announces the change; true and an absent value both stay silent, as
    // does setting the same item again.
    if (changed && makenew.has_value() && !*makenew) Changed.Send(*this, SlotChangeType::ItemChanged);
}

void ItemSlot::SetOneAgain(std::shared_ptr<Items::Item> item, std::optional<bool>) {
    Hold(std::move(item));
}

int ItemSlot::AddToStack(int amount) {
    // A negative amount would take items away without accounting for them.
    if (!m_Item || amount <= 0) return 0;
    const ItemInfo* info = m_Item->Info();
    const int stackSize = info ? info->StackSize() : 1;
    if (stackSize < 2) return 0;
    const int old = m_Item->CurrentStackSize();
    // With a limit of 30 and 25 held, adding 10 stores 30 and returns 5. A kind without a
    // definition counts as unstackable and returns 0.
    const int count = std::min(old + amount, stackSize);
    m_Item->SetCurrentStackSize(count);
    return count - old;
}

int ItemSlot::RemoveFromStack(int amount) {
    // A negative amount would make items out of nothing.
    if (!m_Item || amount <= 0) return 0;
    const int old = m_Item->CurrentStackSize();
    // From 10, removing 4 leaves 6 and returns 4. Removing 10 or 12 empties the slot, announces
    // ItemChanged and returns 10.
    if (amount < old) {
        m_Item->SetCurrentStackSize(old - amount);
        Changed.Send(*this, SlotChangeType::StackChanged);
        return amount;
    }
    SetItem(nullptr, false);
    return old;
}

void ItemSlot::OnDeserialization() {
    // Messages are created with their owners here, so only the subscription needs renewing.
    Unsubscribe();
    Subscribe();
}

}  // namespace Varnholt::Items
