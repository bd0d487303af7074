#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/actor/Message.h"
#include "framework/actor/Value.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemProperty.h"
#include "framework/items/ItemSlot.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Varnholt::Items {

class Item;
class ItemInfo;

// A fixed row of slots with a purpose (its flag) and rules on what it takes. Items only move
// between slots, stacks and containers: no operation makes or loses one beyond what it reports.
class ItemContainer {
public:
    // The selected slot (the holster's equipped weapon), always within 0 ... size - 1.
    Value<int> SelectedSlot;
    // Sent with the slot whenever one of its slots changes.
    Message<ItemSlot&> Changed;

    ItemContainer(std::string name, int size, platform::Transform* transform, ItemContainerFlags flag,
                  bool oneStackPerItem, std::optional<std::vector<std::string>> validCategories,
                  std::optional<std::vector<std::string>> requiredProperties);
    ItemContainer(const ItemContainer&) = delete;
    ItemContainer& operator=(const ItemContainer&) = delete;

    ItemSlot& operator[](int index) { return *m_Slots[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(m_Slots.size()); }
    const std::vector<std::unique_ptr<ItemSlot>>& Slots() const { return m_Slots; }
    const std::string& Name() const { return m_Name; }
    ItemContainerFlags Flag() const { return m_Flag; }
    bool OneStackPerItem() const { return m_OneStackPerItem; }
    platform::Transform* Transform() const { return m_Transform.get(); }
    bool MatchesFlags(ItemContainerFlags query) const { return FlagsMatch(m_Flag, query); }

    // ---- Adding: each returns what was added (a count, or whether the item was taken) ----------
    int AddItem(const ItemInfo* itemInfo, int amount, bool makenew,
                const std::vector<ItemProperty>* customProperties = nullptr);
    int AddItem(const std::string& name, int amount, bool makenew,
                const std::vector<ItemProperty>* customProperties = nullptr);
    int AddItem(int id, int amount, const std::vector<ItemProperty>* customProperties = nullptr);
    // A stackable item is added as a count (the object itself is not stored); any other takes the
    // first empty slot, silently with justaddInventory.
    bool AddItem(const std::shared_ptr<Item>& item, bool makenew, std::optional<bool> justaddInventory = {});
    // Moves the item of `slot` (in `slotParent`) here: into an empty slot, else swapped with slot 0.
    bool AddOrSwap(ItemContainer& slotParent, ItemSlot& slot);
    int AddItemToSlot(ItemSlot& slot, const ItemInfo& itemInfo, int amount,
                      const std::vector<ItemProperty>* properties);

    // ---- Removing ----------------------------------------------------------------------------------
    int RemoveItem(const std::string& name, int amount);
    int RemoveItem(int id, int amount);
    // Empties the slot holding this item, else the first holding one of the same id.
    bool RemoveItem(const std::shared_ptr<Item>& item);

    // ---- Queries -------------------------------------------------------------------------------------
    bool ContainsItem(const std::shared_ptr<Item>& item) const;
    int GetItemCount(const std::string& name) const;
    int GetItemCount(int id) const;
    bool AllowsItem(const Item& item) const;
    bool AllowsItem(const ItemInfo& itemInfo) const;
    int GetSlotIndexForItem(int id) const;
    int GetPositionOfItem(const std::shared_ptr<Item>& item) const;

private:
    void OnSlotChanged(ItemSlot& slot, SlotChangeType) { Changed.Send(slot); }
    int AddAsOneStack(const ItemInfo& itemInfo, int amount, bool makenew,
                      const std::vector<ItemProperty>* customProperties);
    ItemSlot* FirstEmptySlot() const;

    platform::Ref<platform::Transform> m_Transform;
    std::string m_Name;
    ItemContainerFlags m_Flag;
    std::vector<std::unique_ptr<ItemSlot>> m_Slots;
    bool m_OneStackPerItem;
    std::optional<std::vector<std::string>> m_ValidCategories;
    std::optional<std::vector<std::string>> m_RequiredProperties;
};

}  // namespace Varnholt::Items
