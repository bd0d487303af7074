#pragma once
#include <memory>
#include <optional>

#include "framework/actor/Message.h"
#include "framework/items/ItemProperty.h"
#include "framework/items/SlotChangeType.h"

namespace Varnholt::Items {

class Item;

// Holds at most one item (which may be a stack) and reports every change of it. While it holds an
// item it forwards the item's stack and property changes as its own. A slot stays where its
// container made it: the item's messages call it by address.
class ItemSlot {
public:
    Message<ItemSlot&, SlotChangeType> Changed;

    ItemSlot() = default;
    ~ItemSlot();
    ItemSlot(const ItemSlot&) = delete;
    ItemSlot& operator=(const ItemSlot&) = delete;

    const std::shared_ptr<Items::Item>& Item() const { return m_Item; }
    // Replaces the content without a message.
    void ReplaceItem(std::shared_ptr<Items::Item> item) { Hold(std::move(item)); }
    bool HasItem() const { return m_Item != nullptr; }
    explicit operator bool() const { return true; }

    // Stores `item`; sends ItemChanged when it differs from the previous one and makenew is
    // present and false (every framework caller passes false).
    void SetItem(std::shared_ptr<Items::Item> item, std::optional<bool> makenew = std::nullopt);
    // Stores `item` and never sends.
    void SetOneAgain(std::shared_ptr<Items::Item> item, std::optional<bool> makenew = std::nullopt);
    // Adds up to `amount` to a stackable item, capped at its stack size; the number added.
    int AddToStack(int amount);
    // Takes up to `amount`, emptying the slot when that is all of it; the number removed.
    int RemoveFromStack(int amount);
    // After the slot was read back from a save: fresh messages, subscribed again.
    void OnDeserialization();

private:
    void Hold(std::shared_ptr<Items::Item> item);
    void Subscribe();
    void Unsubscribe();
    void OnStackChanged() { Changed.Send(*this, SlotChangeType::StackChanged); }
    void OnPropertyChanged(ItemProperty&) { Changed.Send(*this, SlotChangeType::PropertyChanged); }

    std::shared_ptr<Items::Item> m_Item;
    // The item whose messages call this slot (the stored one, unless replaced behind its back).
    Items::Item* m_Subscribed = nullptr;
};

}  // namespace Varnholt::Items
