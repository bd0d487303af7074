#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/EntityComponent.h"
#include "framework/actor/Message.h"
#include "framework/items/ContainerGenerator.h"
#include "framework/items/ItemContainerFlags.h"

namespace Varnholt::Items {

class Item;
class ItemContainer;
class ItemInfo;
class ItemSlot;

// An entity's item containers, built from authored descriptions when it is created: for the player
// the holster, the storage and the loot container flagged MyCategory.
class Inventory : public EntityComponent {
    HM_COMPONENT(Inventory)

public:
    // Sent whenever a slot of any listened container changes.
    Message<> ContainerChanged;
    // The most recently created inventory (the player's).
    static inline platform::Ref<Inventory> Instance;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    const std::vector<std::shared_ptr<ItemContainer>>& Containers();
    const std::vector<ContainerGenerator>& StartupContainers() const { return m_InitialContainers; }
    std::vector<std::string> GetAllContainerNames();
    // Adds a container made elsewhere (never saved with the built ones), or takes it out again.
    void AddContainer(const std::shared_ptr<ItemContainer>& container, bool add);

    bool HasContainerWithFlags(ItemContainerFlags flags) { return GetContainerWithFlags(flags) != nullptr; }
    ItemContainer* GetContainerWithFlags(ItemContainerFlags flags);
    ItemContainer* GetContainerWithName(const std::string& name);

    // Into the first matching container that takes it. What of a stack one container cannot take
    // is offered to the next; the item's count then says what is still left over.
    bool AddItem(const std::shared_ptr<Item>& item, bool makenew, bool JustAddInventory,
                 ItemContainerFlags flags);
    // Into the first matching container only; the number added.
    int AddItem(const std::string& itemName, int amountToAdd, ItemContainerFlags flags, bool makenew);
    int AddItem(int id, int amountToAdd, ItemContainerFlags flags);
    // From whichever container holds it, flags aside.
    bool RemoveItem(const std::shared_ptr<Item>& item);
    int RemoveItemsWithID(int id, int amountToRemove, ItemContainerFlags flags);
    bool RemoveItemsWithID2(int id, int amountToRemove, ItemContainerFlags flags);
    int RemoveItemsWithName(const std::string& itemName, int amountToRemove, ItemContainerFlags flags);
    int GetItemCount(const std::string& itemName);
    int GetItemCount(int id);
    // The slot of the built containers that holds this very item.
    ItemSlot* GetItemSlot(const std::shared_ptr<Item>& item);
    // The first slot of a container flagged exactly MyCategory that holds an item of this kind.
    ItemSlot* GetItemSlot(const ItemInfo& info);

private:
    void BuildContainers();
    void Listen(ItemContainer& container, bool listen);
    void OnContainerChanged(ItemSlot& slot);
    int AddStack(Item& item, ItemContainerFlags flags);

    std::vector<ContainerGenerator> m_InitialContainers;
    std::vector<std::shared_ptr<ItemContainer>> m_SavableContainers;
    std::vector<std::shared_ptr<ItemContainer>> m_AllContainers;
    bool m_Built = false;
};

}  // namespace Varnholt::Items
