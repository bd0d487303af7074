/*
 * Keeps a row of slots and moves item stacks in and out of them under the container's rules.
 * Additions by name or id look up the definition and go on to the definition overload, which
 * checks AllowsItem and then fills slots through AddItemToSlot, or a single slot through
 * AddAsOneStack. An item object takes its own path: a stackable one becomes a count, another is
 * placed as the object itself. Each slot's Changed message is passed on as the container's own.
 */
#include "framework/items/ItemContainer.h"

#include <algorithm>

#include "framework/items/Item.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/ItemInfo.h"
#include "platform/core/Transform.h"

namespace Varnholt::Items {

ItemContainer::ItemContainer(std::string name, int size, platform::Transform* transform,
                             ItemContainerFlags flag, bool oneStackPerItem,
                             std::optional<std::vector<std::string>> validCategories,
                             std::optional<std::vector<std::string>> requiredProperties)
    : m_Transform(transform),
      m_Name(std::move(name)),
      m_Flag(flag),
      m_OneStackPerItem(oneStackPerItem),
      m_ValidCategories(std::move(validCategories)),
      m_RequiredProperties(std::move(requiredProperties)) {
    // A negative size gives a container without slots.
    const int count = std::max(size, 0);
    // The bound is read at each selection, so the filter can be set before the slots exist. With 4
    // slots, 7 becomes 3 and -2 becomes 0. Without slots the inner max keeps the upper bound at 0,
    // as clamp needs it no lower than the lower one.
    SelectedSlot.SetFilter([this](int, int index) { return std::clamp(index, 0, std::max(Count() - 1, 0)); });
    for (int i = 0; i < count; ++i) {
        m_Slots.push_back(std::make_unique<ItemSlot>());
        // The listeners and the filter point at this container, so it must stay at one address.
        m_Slots.back()->Changed.AddListener({this, &ItemContainer::OnSlotChanged});
    }
}

ItemSlot* ItemContainer::FirstEmptySlot() const {
    for (const auto& slot : m_Slots)
        if (!slot->HasItem()) return slot.get();
    return nullptr;
}

bool ItemContainer::AllowsItem(const ItemInfo& itemInfo) const {
    // A missing or empty category list allows every category.
    if (m_ValidCategories && !m_ValidCategories->empty() &&
        std::find(m_ValidCategories->begin(), m_ValidCategories->end(), itemInfo.Category()) ==
            m_ValidCategories->end())
        return false;
    // All required names must be among the kind's templates; an item's own property values play no
    // part.
    if (m_RequiredProperties) {
        for (const std::string& required : *m_RequiredProperties) {
            const auto& templates = itemInfo.Properties();
            if (std::none_of(templates.begin(), templates.end(),
                             [&](const ItemPropertyInfo& p) { return p.Name() == required; }))
                return false;
        }
    }
    return true;
}

// An item whose name the database no longer knows is refused, so a true result also means that
// Info() found a definition.
bool ItemContainer::AllowsItem(const Item& item) const {
    const ItemInfo* info = item.Info();
    return info && AllowsItem(*info);
}

int ItemContainer::AddItemToSlot(ItemSlot& slot, const ItemInfo& itemInfo, int amount,
                                 const std::vector<ItemProperty>* properties) {
    if (amount <= 0) return 0;
    // Another kind in the slot takes nothing. A matching stack keeps its own properties and
    // ignores the ones passed in.
    if (slot.HasItem()) return slot.Item()->Name() == itemInfo.Name() ? slot.AddToStack(amount) : 0;
    // The new stack starts at 1 and AddToStack is offered the rest: for an amount of 5, if it
    // takes 2 of the remaining 4, the result is 3.
    slot.SetItem(std::make_shared<Item>(itemInfo, 1, properties), false);
    return 1 + slot.AddToStack(amount - 1);
}

int ItemContainer::AddItem(const ItemInfo* itemInfo, int amount, bool makenew,
                           const std::vector<ItemProperty>* customProperties) {
    // Nothing is made for a count of nothing.
    if (!itemInfo || amount <= 0 || !AllowsItem(*itemInfo)) return 0;
    if (m_OneStackPerItem) return AddAsOneStack(*itemInfo, amount, makenew, customProperties);
    int added = 0;
    // Slots are tried in index order, so an empty slot ahead of a part-filled stack is used first.
    // Each is offered only what is left: of 12, if the first takes 10, the next is offered 2.
    for (const auto& slot : m_Slots) {
        added += AddItemToSlot(*slot, *itemInfo, amount - added, customProperties);
        if (added >= amount) break;
    }
    return added;
}

int ItemContainer::AddAsOneStack(const ItemInfo& itemInfo, int amount, bool makenew,
                                 const std::vector<ItemProperty>* customProperties) {
    // A kind already present gets its own slot or nothing; what does not fit there is not spread
    // over empty slots.
    const int index = GetSlotIndexForItem(itemInfo.Id());
    ItemSlot* slot = index >= 0 ? m_Slots[static_cast<size_t>(index)].get() : FirstEmptySlot();
    if (!slot) return 0;
    const int added = AddItemToSlot(*slot, itemInfo, amount, customProperties);
    // The game records what arrived; a refused addition must not leave a record behind.
    if (makenew && added > 0) ItemGameLink::Current().CreatePlayerPref(itemInfo, index >= 0, amount);
    return added;
}

int ItemContainer::AddItem(const std::string& name, int amount, bool makenew,
                           const std::vector<ItemProperty>* customProperties) {
    // An unknown name arrives as a null definition, for which the other overload returns 0.
    return AddItem(ItemDatabase::GetItemByName(name), amount, makenew, customProperties);
}

int ItemContainer::AddItem(int id, int amount, const std::vector<ItemProperty>* customProperties) {
    return AddItem(ItemDatabase::GetItemById(id), amount, true, customProperties);
}

bool ItemContainer::AddItem(const std::shared_ptr<Item>& item, bool, std::optional<bool> justaddInventory) {
    if (!item || !AllowsItem(*item)) return false;
    const ItemInfo* info = item->Info();
    // AllowsItem has just resolved the definition, so info is not null. The properties are passed
    // along for a stack that has to be newly made.
    if (info->StackSize() > 1) return AddItem(info, item->CurrentStackSize(), true, &item->Properties()) > 0;
    // One slot per kind holds here too: a kind already present has no room for a second one.
    if (m_OneStackPerItem && GetSlotIndexForItem(item->Id()) >= 0) return false;
    ItemSlot* slot = FirstEmptySlot();
    if (!slot) return false;
    if (justaddInventory.value_or(false))
        slot->SetOneAgain(item);
    else
        slot->SetItem(item, false);
    return true;
}

bool ItemContainer::AddOrSwap(ItemContainer& slotParent, ItemSlot& slot) {
    if (!slot.HasItem() || !AllowsItem(*slot.Item())) return false;
    if (ItemSlot* empty = FirstEmptySlot()) {
        // The local pointer keeps the item alive between the two slots. The old slot is cleared
        // first, so listeners never find the item in both.
        std::shared_ptr<Item> moved = slot.Item();
        slot.SetItem(nullptr, false);
        empty->SetItem(std::move(moved), false);
        return true;
    }
    if (m_Slots.empty()) return false;
    // No slot was empty, so slot 0 holds an item and can be dereferenced below.
    ItemSlot& first = *m_Slots.front();
    if (&first == &slot) return true;
    // The other container must accept the item going back. This is asked before either slot
    // changes, so a refusal leaves both as they were.
    if (!slotParent.AllowsItem(*first.Item())) return false;
    // Both items are held before the first SetItem, which would otherwise drop the container's
    // hold on the former one.
    std::shared_ptr<Item> moved = slot.Item();
    std::shared_ptr<Item> former = first.Item();
    first.SetItem(std::move(moved), false);
    slot.SetItem(std::move(former), false);
    return true;
}

// Takes from matching stacks in slot order: for 7 out of stacks of 5 and 4, it asks for 7, then
// for the 2 still missing. An amount of 0 or less removes nothing.
int ItemContainer::RemoveItem(const std::string& name, int amount) {
    int removed = 0;
    for (const auto& slot : m_Slots) {
        if (removed >= amount) break;
        if (slot->HasItem() && slot->Item()->Name() == name)
            removed += slot->RemoveFromStack(amount - removed);
    }
    return removed;
}

int ItemContainer::RemoveItem(int id, int amount) {
    int removed = 0;
    for (const auto& slot : m_Slots) {
        if (removed >= amount) break;
        if (slot->HasItem() && slot->Item()->Id() == id) removed += slot->RemoveFromStack(amount - removed);
    }
    return removed;
}

bool ItemContainer::RemoveItem(const std::shared_ptr<Item>& item) {
    if (!item) return false;
    // The item's own slot first: emptying another stack of its kind instead would leave the item
    // both here and wherever the caller takes it.
    int index = GetPositionOfItem(item);
    if (index < 0) index = GetSlotIndexForItem(item->Id());
    if (index < 0) return false;
    m_Slots[static_cast<size_t>(index)]->SetItem(nullptr, false);
    return true;
}

bool ItemContainer::ContainsItem(const std::shared_ptr<Item>& item) const {
    return GetPositionOfItem(item) >= 0;
}

// Adds up stack sizes, not slots: stacks of 3 and 5 give 8.
int ItemContainer::GetItemCount(const std::string& name) const {
    int count = 0;
    for (const auto& slot : m_Slots)
        if (slot->HasItem() && slot->Item()->Name() == name) count += slot->Item()->CurrentStackSize();
    return count;
}

int ItemContainer::GetItemCount(int id) const {
    int count = 0;
    for (const auto& slot : m_Slots)
        if (slot->HasItem() && slot->Item()->Id() == id) count += slot->Item()->CurrentStackSize();
    return count;
}

int ItemContainer::GetSlotIndexForItem(int id) const {
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i]->HasItem() && m_Slots[i]->Item()->Id() == id) return static_cast<int>(i);
    return -1;
}

int ItemContainer::GetPositionOfItem(const std::shared_ptr<Item>& item) const {
    // Slots are compared by pointer, so a null item could otherwise match a slot that holds none.
    if (!item) return -1;
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i]->Item() == item) return static_cast<int>(i);
    return -1;
}

}  // namespace Varnholt::Items
